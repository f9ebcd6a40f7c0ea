-- Bounds the auth procedures keep whatever calls them, and sign-ins that take as long for an
-- unknown address as for a known one, so their timing does not tell who has an account.

-- Sign-up as before, with the address length and the size of the metadata bounded (the metadata
-- travels in every access token), and a taken address answered only after the same hashing work
-- a new account costs.
create or replace function quorl_auth.sign_up(p_email text, p_password text, p_data jsonb,
                                              p_auto_confirm boolean, p_min_password int, p_max_metadata int)
returns jsonb language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_email text := quorl_auth.normalize_email(p_email);
  v_existing auth.users;
  v_user_id uuid;
  v_weak jsonb;
begin
  if char_length(v_email) > 254 or v_email !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' then
    return quorl_auth.error(400, 'validation_failed', 'Unable to validate email address: invalid format');
  end if;
  v_weak := quorl_auth.check_password(p_password, p_min_password);
  if v_weak is not null then
    return v_weak;
  end if;
  if p_data is not null and jsonb_typeof(p_data) <> 'object' then
    return quorl_auth.error(400, 'validation_failed', 'User metadata must be an object');
  end if;
  if octet_length(coalesce(p_data, '{}'::jsonb)::text) > p_max_metadata then
    return quorl_auth.error(400, 'validation_failed', format('User metadata may take at most %s bytes', p_max_metadata));
  end if;

  -- Serialises concurrent sign-ups of one address.
  perform pg_advisory_xact_lock(hashtext('quorl_auth.sign_up:' || v_email));
  select * into v_existing from auth.users where lower(email) = v_email;
  if found then
    perform public.crypt(p_password, public.gen_salt('bf', 10));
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
drop function quorl_auth.sign_up(text, text, jsonb, boolean, int);

-- An unknown address, or an account without a password, costs the same hashing as a wrong
-- password before it is refused alike.
create or replace function quorl_auth.password_grant(p_email text, p_password text) returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user auth.users;
begin
  select * into v_user from auth.users
  where lower(email) = quorl_auth.normalize_email(p_email) and deleted_at is null;
  if not found or v_user.encrypted_password is null then
    perform public.crypt(coalesce(p_password, ''), public.gen_salt('bf', 10));
    return quorl_auth.error(400, 'invalid_credentials', 'Invalid login credentials');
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

-- Password change and metadata merge as before; the merged metadata stays within its bound.
create or replace function quorl_auth.update_user(p_user_id uuid, p_session_id uuid, p_password text,
                                                  p_data jsonb, p_min_password int, p_max_metadata int)
returns jsonb language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user auth.users;
  v_checked jsonb := quorl_auth.get_user(p_user_id, p_session_id);
  v_weak jsonb;
  v_merged jsonb;
begin
  if v_checked ? 'error' then
    return v_checked;
  end if;
  select * into v_user from auth.users where id = p_user_id for update;
  if p_data is not null then
    if jsonb_typeof(p_data) <> 'object' then
      return quorl_auth.error(400, 'validation_failed', 'User metadata must be an object');
    end if;
    v_merged := (v_user.raw_user_meta_data || p_data)
                - array(select key from jsonb_each(p_data) where value = 'null'::jsonb);
    if octet_length(v_merged::text) > p_max_metadata then
      return quorl_auth.error(400, 'validation_failed', format('User metadata may take at most %s bytes', p_max_metadata));
    end if;
  end if;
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
    update auth.users set raw_user_meta_data = v_merged, updated_at = now() where id = p_user_id;
  end if;
  return jsonb_build_object('user', quorl_auth.user_json(p_user_id));
end
$$;
drop function quorl_auth.update_user(uuid, uuid, text, jsonb, int);

revoke all on function
  quorl_auth.sign_up(text, text, jsonb, boolean, int, int),
  quorl_auth.update_user(uuid, uuid, text, jsonb, int, int)
  from public;
grant execute on function
  quorl_auth.sign_up(text, text, jsonb, boolean, int, int),
  quorl_auth.update_user(uuid, uuid, text, jsonb, int, int)
  to authenticator;
