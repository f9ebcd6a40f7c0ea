-- The stand-in's authentication service: what the hosted auth server does with auth.users,
-- written as procedures so that every check runs inside one transaction with row locks. The
-- gateway only signs tokens and shapes the HTTP answers. Each procedure returns either the result
-- or {"error": {"status", "code", "msg"}}; none of them is reachable through the REST API.

create schema if not exists quorl_auth;
revoke all on schema quorl_auth from public;
grant usage on schema quorl_auth to authenticator;

create or replace function quorl_auth.error(p_status int, p_code text, p_msg text, p_extra jsonb default '{}')
returns jsonb language sql immutable
as $$ select jsonb_build_object('error', jsonb_build_object('status', p_status, 'code', p_code, 'msg', p_msg) || p_extra) $$;

create or replace function quorl_auth.random_token() returns text
language sql volatile
as $$ select translate(encode(public.gen_random_bytes(24), 'base64'), '+/=', '-_') $$;

create or replace function quorl_auth.digest_token(p_token text) returns text
language sql immutable
as $$ select encode(sha256(convert_to(p_token, 'UTF8')), 'hex') $$;

create or replace function quorl_auth.normalize_email(p_email text) returns text
language sql immutable
as $$ select lower(btrim(coalesce(p_email, ''))) $$;

create or replace function quorl_auth.user_json(p_user_id uuid) returns jsonb
language sql stable
as $$
  select jsonb_build_object(
    'id', u.id,
    'aud', u.aud,
    'role', u.role,
    'email', u.email,
    'email_confirmed_at', u.email_confirmed_at,
    'phone', '',
    'confirmation_sent_at', u.confirmation_sent_at,
    'recovery_sent_at', u.recovery_sent_at,
    'confirmed_at', u.email_confirmed_at,
    'last_sign_in_at', u.last_sign_in_at,
    'app_metadata', u.raw_app_meta_data,
    'user_metadata', u.raw_user_meta_data,
    'identities', coalesce((
      select jsonb_agg(jsonb_build_object(
        'identity_id', i.id, 'id', i.provider_id, 'user_id', i.user_id,
        'identity_data', i.identity_data, 'provider', i.provider, 'email', i.email,
        'last_sign_in_at', i.last_sign_in_at, 'created_at', i.created_at, 'updated_at', i.updated_at)
        order by i.created_at)
      from auth.identities i where i.user_id = u.id), '[]'::jsonb),
    'created_at', u.created_at,
    'updated_at', u.updated_at,
    'is_anonymous', u.is_anonymous)
  from auth.users u where u.id = p_user_id
$$;

create or replace function quorl_auth.issue_refresh_token(p_session_id uuid, p_user_id uuid, p_parent_id bigint)
returns text language plpgsql volatile
as $$
declare
  v_token text := quorl_auth.random_token();
begin
  insert into auth.refresh_tokens (token_hash, user_id, session_id, parent_id)
  values (quorl_auth.digest_token(v_token), p_user_id, p_session_id, p_parent_id);
  update auth.sessions set updated_at = now() where id = p_session_id;
  return v_token;
end
$$;

-- A new session for a user who just proved who they are.
create or replace function quorl_auth.start_session(p_user_id uuid) returns jsonb
language plpgsql volatile
as $$
declare
  v_session_id uuid;
begin
  update auth.users set last_sign_in_at = now(), updated_at = now() where id = p_user_id;
  update auth.identities set last_sign_in_at = now() where user_id = p_user_id;
  insert into auth.sessions (user_id) values (p_user_id) returning id into v_session_id;
  return jsonb_build_object(
    'user', quorl_auth.user_json(p_user_id),
    'session_id', v_session_id,
    'refresh_token', quorl_auth.issue_refresh_token(v_session_id, p_user_id, null));
end
$$;

create or replace function quorl_auth.check_password(p_password text, p_min_length int) returns jsonb
language sql immutable
as $$
  select case when char_length(coalesce(p_password, '')) < p_min_length
    then quorl_auth.error(422, 'weak_password',
      format('Password should be at least %s characters.', p_min_length),
      jsonb_build_object('weak_password', jsonb_build_object('reasons', jsonb_build_array('length'))))
  end
$$;

create or replace function quorl_auth.new_one_time_token(p_user_id uuid, p_type text, p_email text) returns text
language plpgsql volatile
as $$
declare
  v_token text := quorl_auth.random_token();
begin
  delete from auth.one_time_tokens where user_id = p_user_id and token_type = p_type;
  insert into auth.one_time_tokens (user_id, token_type, token_hash, relates_to)
  values (p_user_id, p_type, quorl_auth.digest_token(v_token), p_email);
  return v_token;
end
$$;

-- Sign-up. With auto-confirm a taken address is refused outright; with confirmation by mail the
-- answer looks like a new user with no identities, so the endpoint does not tell who has an account.
create or replace function quorl_auth.sign_up(p_email text, p_password text, p_data jsonb,
                                              p_auto_confirm boolean, p_min_password int)
returns jsonb language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_email text := quorl_auth.normalize_email(p_email);
  v_existing auth.users;
  v_user_id uuid;
  v_weak jsonb;
begin
  if v_email !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' then
    return quorl_auth.error(400, 'validation_failed', 'Unable to validate email address: invalid format');
  end if;
  v_weak := quorl_auth.check_password(p_password, p_min_password);
  if v_weak is not null then
    return v_weak;
  end if;
  if p_data is not null and jsonb_typeof(p_data) <> 'object' then
    return quorl_auth.error(400, 'validation_failed', 'User metadata must be an object');
  end if;

  -- Serialises concurrent sign-ups of one address.
  perform pg_advisory_xact_lock(hashtext('quorl_auth.sign_up:' || v_email));
  select * into v_existing from auth.users where lower(email) = v_email;
  if found then
    if p_auto_confirm then
      return quorl_auth.error(422, 'user_already_exists', 'User already registered');
    end if;
    return jsonb_build_object(
      'user', jsonb_build_object(
        'id', gen_random_uuid(), 'aud', 'authenticated', 'role', 'authenticated', 'email', v_email,
        'phone', '', 'confirmation_sent_at', now(), 'app_metadata',
        jsonb_build_object('provider', 'email', 'providers', jsonb_build_array('email')),
        'user_metadata', '{}'::jsonb, 'identities', '[]'::jsonb, 'created_at', now(),
        'updated_at', now(), 'is_anonymous', false),
      'confirmation_token', case when v_existing.email_confirmed_at is null
        then quorl_auth.new_one_time_token(v_existing.id, 'confirmation_token', v_email) end);
  end if;

  insert into auth.users (email, encrypted_password, email_confirmed_at, confirmation_sent_at,
                          raw_app_meta_data, raw_user_meta_data)
  values (v_email, public.crypt(p_password, public.gen_salt('bf', 10)),
          case when p_auto_confirm then now() end,
          case when p_auto_confirm then null else now() end,
          jsonb_build_object('provider', 'email', 'providers', jsonb_build_array('email')),
          coalesce(p_data, '{}'::jsonb))
  returning id into v_user_id;
  insert into auth.identities (provider_id, user_id, identity_data, provider)
  values (v_user_id::text, v_user_id,
          jsonb_build_object('sub', v_user_id, 'email', v_email, 'email_verified', p_auto_confirm),
          'email');

  if p_auto_confirm then
    return quorl_auth.start_session(v_user_id);
  end if;
  return jsonb_build_object(
    'user', quorl_auth.user_json(v_user_id),
    'confirmation_token', quorl_auth.new_one_time_token(v_user_id, 'confirmation_token', v_email));
end
$$;

create or replace function quorl_auth.password_grant(p_email text, p_password text) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user auth.users;
begin
  select * into v_user from auth.users
  where lower(email) = quorl_auth.normalize_email(p_email) and deleted_at is null;
  if not found or v_user.encrypted_password is null
     or public.crypt(coalesce(p_password, ''), v_user.encrypted_password) <> v_user.encrypted_password then
    return quorl_auth.error(400, 'invalid_credentials', 'Invalid login credentials');
  end if;
  if v_user.email_confirmed_at is null then
    return quorl_auth.error(400, 'email_not_confirmed', 'Email not confirmed');
  end if;
  return quorl_auth.start_session(v_user.id);
end
$$;

-- Refresh with rotation. A token already rotated within the reuse window still yields a fresh
-- token (two tabs refreshing at once must not sign the user out); an older reuse is treated as
-- theft and ends the whole sign-in.
create or replace function quorl_auth.refresh_grant(p_token text, p_reuse_seconds int) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_row auth.refresh_tokens;
begin
  select * into v_row from auth.refresh_tokens
  where token_hash = quorl_auth.digest_token(coalesce(p_token, '')) for update;
  if not found then
    return quorl_auth.error(400, 'refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found');
  end if;
  if v_row.revoked and v_row.updated_at < now() - make_interval(secs => p_reuse_seconds) then
    delete from auth.sessions where id = v_row.session_id;
    return quorl_auth.error(400, 'refresh_token_already_used', 'Invalid Refresh Token: Already Used');
  end if;
  if not v_row.revoked then
    update auth.refresh_tokens set revoked = true, updated_at = now() where id = v_row.id;
  end if;
  return jsonb_build_object(
    'user', quorl_auth.user_json(v_row.user_id),
    'session_id', v_row.session_id,
    'refresh_token', quorl_auth.issue_refresh_token(v_row.session_id, v_row.user_id, v_row.id));
end
$$;

create or replace function quorl_auth.logout(p_user_id uuid, p_session_id uuid, p_scope text) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
begin
  case p_scope
    when 'local' then delete from auth.sessions where id = p_session_id and user_id = p_user_id;
    when 'others' then delete from auth.sessions where user_id = p_user_id and id is distinct from p_session_id;
    when 'global' then delete from auth.sessions where user_id = p_user_id;
    else return quorl_auth.error(400, 'validation_failed', 'Parameter "scope" must be one of local, global, others');
  end case;
  return '{}'::jsonb;
end
$$;

-- A recovery mail for a known address; the answer is the same for unknown ones.
create or replace function quorl_auth.recover(p_email text, p_cooldown_seconds int) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user auth.users;
begin
  select * into v_user from auth.users
  where lower(email) = quorl_auth.normalize_email(p_email) and deleted_at is null for update;
  if not found then
    return '{}'::jsonb;
  end if;
  if v_user.recovery_sent_at > now() - make_interval(secs => p_cooldown_seconds) then
    return quorl_auth.error(429, 'over_email_send_rate_limit',
      format('For security purposes, you can only request this after %s seconds.', p_cooldown_seconds));
  end if;
  update auth.users set recovery_sent_at = now() where id = v_user.id;
  return jsonb_build_object('email', v_user.email,
    'recovery_token', quorl_auth.new_one_time_token(v_user.id, 'recovery_token', v_user.email));
end
$$;

-- A mailed link: confirms the address and signs the user in. Links are single use.
create or replace function quorl_auth.verify(p_token text, p_type text, p_lifetime_seconds int) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_row auth.one_time_tokens;
  v_token_type text := case p_type when 'recovery' then 'recovery_token'
                                   when 'signup' then 'confirmation_token'
                                   when 'email' then 'confirmation_token' end;
begin
  if v_token_type is null then
    return quorl_auth.error(400, 'validation_failed', 'Verify requires a verification type');
  end if;
  delete from auth.one_time_tokens
  where token_hash = quorl_auth.digest_token(coalesce(p_token, '')) and token_type = v_token_type
  returning * into v_row;
  if not found or v_row.created_at < now() - make_interval(secs => p_lifetime_seconds) then
    return quorl_auth.error(403, 'otp_expired', 'Email link is invalid or has expired');
  end if;
  update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()), updated_at = now()
  where id = v_row.user_id;
  update auth.identities set identity_data = identity_data || '{"email_verified": true}'::jsonb
  where user_id = v_row.user_id and provider = 'email';
  return quorl_auth.start_session(v_row.user_id);
end
$$;

create or replace function quorl_auth.get_user(p_user_id uuid, p_session_id uuid) returns jsonb
language plpgsql stable security definer set search_path = ''
as $$
begin
  if not exists (select 1 from auth.users where id = p_user_id and deleted_at is null) then
    return quorl_auth.error(403, 'user_not_found', 'User from sub claim in JWT does not exist');
  end if;
  if p_session_id is not null and not exists (select 1 from auth.sessions where id = p_session_id) then
    return quorl_auth.error(403, 'session_not_found', 'Session from session_id claim in JWT does not exist');
  end if;
  return jsonb_build_object('user', quorl_auth.user_json(p_user_id));
end
$$;

-- Password change and metadata merge (a key sent as null is removed, as hosted does).
create or replace function quorl_auth.update_user(p_user_id uuid, p_session_id uuid, p_password text,
                                                  p_data jsonb, p_min_password int)
returns jsonb language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user auth.users;
  v_checked jsonb := quorl_auth.get_user(p_user_id, p_session_id);
  v_weak jsonb;
begin
  if v_checked ? 'error' then
    return v_checked;
  end if;
  select * into v_user from auth.users where id = p_user_id for update;
  if p_password is not null then
    v_weak := quorl_auth.check_password(p_password, p_min_password);
    if v_weak is not null then
      return v_weak;
    end if;
    if v_user.encrypted_password is not null
       and public.crypt(p_password, v_user.encrypted_password) = v_user.encrypted_password then
      return quorl_auth.error(422, 'same_password', 'New password should be different from the old password.');
    end if;
    update auth.users set encrypted_password = public.crypt(p_password, public.gen_salt('bf', 10)),
                          updated_at = now()
    where id = p_user_id;
  end if;
  if p_data is not null then
    if jsonb_typeof(p_data) <> 'object' then
      return quorl_auth.error(400, 'validation_failed', 'User metadata must be an object');
    end if;
    update auth.users
    set raw_user_meta_data = (raw_user_meta_data || p_data)
          - array(select key from jsonb_each(p_data) where value = 'null'::jsonb),
        updated_at = now()
    where id = p_user_id;
  end if;
  return jsonb_build_object('user', quorl_auth.user_json(p_user_id));
end
$$;

revoke all on all functions in schema quorl_auth from public;
grant execute on function
  quorl_auth.sign_up(text, text, jsonb, boolean, int),
  quorl_auth.password_grant(text, text),
  quorl_auth.refresh_grant(text, int),
  quorl_auth.logout(uuid, uuid, text),
  quorl_auth.recover(text, int),
  quorl_auth.verify(text, text, int),
  quorl_auth.get_user(uuid, uuid),
  quorl_auth.update_user(uuid, uuid, text, jsonb, int)
  to authenticator;
