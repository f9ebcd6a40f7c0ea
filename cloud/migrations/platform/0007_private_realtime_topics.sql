-- Whether a realtime topic is private, as the app's own rule says: the gateway asks this before
-- a join, a send or an HTTP broadcast, and never goes by the flag the client sends. The rule lives
-- with the app's policies (private.realtime_topic_is_private); without one, no topic is private
-- unless the client asks.

create or replace function quorl_stand_in.realtime_topic_is_private(p_topic text) returns boolean
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_private boolean;
begin
  if to_regprocedure('private.realtime_topic_is_private(text)') is null then
    return false;
  end if;
  execute 'select private.realtime_topic_is_private($1)' into v_private using p_topic;
  return coalesce(v_private, false);
end
$$;

revoke all on function quorl_stand_in.realtime_topic_is_private(text) from public;
grant execute on function quorl_stand_in.realtime_topic_is_private(text) to authenticator;
