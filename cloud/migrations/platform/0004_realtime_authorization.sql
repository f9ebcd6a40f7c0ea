-- Private channels are authorised the hosted way: by the app's row-level security policies on
-- realtime.messages. To ask them, the gateway writes probe messages for the topic (this function,
-- which bypasses the policies), then reads and writes as the caller, and rolls everything back.

grant usage on schema quorl_stand_in to authenticator;

create or replace function quorl_stand_in.realtime_probe(p_topic text) returns void
language sql security definer set search_path = ''
as $$
  insert into realtime.messages (topic, extension, event, private)
  values (p_topic, 'broadcast', 'quorl_probe', true), (p_topic, 'presence', 'quorl_probe', true)
$$;

revoke all on function quorl_stand_in.realtime_probe(text) from public;
grant execute on function quorl_stand_in.realtime_probe(text) to authenticator;
