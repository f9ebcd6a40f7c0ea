-- Which realtime topics are private. A private topic is private for everyone: whoever joins it,
-- sends on it or broadcasts to it over HTTP is held to the policies on realtime.messages,
-- whatever the client says of the channel. Every topic of a project's presence is, well-formed
-- or not, so that no such name can be used as an open channel beside the members' one.
create function private.realtime_topic_is_private(p_topic text) returns boolean
language sql immutable set search_path = ''
as $$
  select p_topic like 'project-presence:%'
$$;
