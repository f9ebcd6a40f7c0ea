-- Passwords are hashed with bcrypt, which reads only the first 72 bytes: a longer password would
-- be accepted and then match on its first 72 bytes alone. Like the hosted service, sign-up,
-- password change and reset refuse it instead.
create or replace function quorl_auth.check_password(p_password text, p_min_length int) returns jsonb
language sql immutable
as $$
  select case
    when char_length(coalesce(p_password, '')) < p_min_length
      then quorl_auth.error(422, 'weak_password',
        format('Password should be at least %s characters.', p_min_length),
        jsonb_build_object('weak_password', jsonb_build_object('reasons', jsonb_build_array('length'))))
    when octet_length(p_password) > 72
      then quorl_auth.error(400, 'validation_failed', 'Password cannot be longer than 72 characters')
  end
$$;
