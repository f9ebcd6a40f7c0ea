-- What the gateway needs to count sign-in failures per account rather than per client address:
-- whether a refused sign-in named an account at all, and whose a refresh token is before it is
-- used. Both answers stay inside the gateway; clients see the same refusal as before.

-- As before, but a refusal for an address without an account says so in `unknown_account`, and
-- with p_known_only such a refusal comes at once, without the hashing: the gateway asks that only
-- for a client past its budget of failures on unknown accounts, which it refuses in any case.
create or replace function quorl_auth.password_grant(p_email text, p_password text, p_known_only boolean)
returns jsonb language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user auth.users;
begin
  select * into v_user from auth.users
  where lower(email) = quorl_auth.normalize_email(p_email) and deleted_at is null;
  if not found or v_user.encrypted_password is null then
    if not p_known_only then
      perform public.crypt(coalesce(p_password, ''), public.gen_salt('bf', 10));
    end if;
    return quorl_auth.error(400, 'invalid_credentials', 'Invalid login credentials', '{"unknown_account": true}');
  end if;
  if public.crypt(coalesce(p_password, ''), v_user.encrypted_password) <> v_user.encrypted_password then
    return quorl_auth.error(400, 'invalid_credentials', 'Invalid login credentials');
  end if;
  if v_user.email_confirmed_at is null then
    return quorl_auth.error(400, 'email_not_confirmed', 'Email not confirmed');
  end if;
  return quorl_auth.start_session(v_user.id);
end
$$;
drop function quorl_auth.password_grant(text, text);

-- The user a refresh token belongs to (used or not), or null for a token never issued.
create or replace function quorl_auth.refresh_token_owner(p_token text) returns uuid
language sql stable security definer set search_path = ''
as $$
  select user_id from auth.refresh_tokens where token_hash = quorl_auth.digest_token(coalesce(p_token, ''))
$$;

revoke all on function
  quorl_auth.password_grant(text, text, boolean),
  quorl_auth.refresh_token_owner(text)
  from public;
grant execute on function
  quorl_auth.password_grant(text, text, boolean),
  quorl_auth.refresh_token_owner(text)
  to authenticator;
