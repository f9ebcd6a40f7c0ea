-- Governance on the server: the phase change of a project, which the server records itself, and
-- the upload of the activity log that members' devices keep. Events are keyed by the client's
-- event id and belong to the account that first sent them.

-- A phase's Italian label, as the server writes it into the records it makes.
create function private.lifecycle_label(p_state text) returns text
language sql immutable set search_path = ''
as $$
  select case p_state
    when 'draft' then 'Bozza' when 'engineering' then 'Progettazione' when 'installation' then 'Installazione'
    when 'commissioning' then 'Collaudo' when 'as_built' then 'As-built' else coalesce(p_state, '') end
$$;

create function private.lifecycle_position(p_state text) returns integer
language sql immutable set search_path = ''
as $$
  select array_position(array['draft', 'engineering', 'installation', 'commissioning', 'as_built'], p_state)
$$;

-- Moves a project to another phase for its owner or an organization administrator. The project's
-- revision stays: the phase is not content. The change is recorded under the client's event id,
-- so the event the device keeps and the server's are one; the same id again changes nothing.
create function public.transition_project_lifecycle(p_project_id uuid, p_to text, p_note text, p_event_id text)
returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_event_id text := nullif(btrim(coalesce(p_event_id, '')), '');
  v_project public.projects;
  v_from text;
  v_note text := nullif(left(btrim(coalesce(p_note, '')), 500), '');
  v_name text;
  v_direction text;
  v_lifecycle jsonb;
begin
  perform public.assert_terms_accepted();
  perform private.require_project_role(p_project_id, '{owner,org-admin}');
  if private.lifecycle_position(p_to) is null then
    raise exception using errcode = '22023', message = 'Fase del ciclo di vita non valida.';
  end if;
  if v_event_id is null or length(v_event_id) > 200 then
    raise exception using errcode = '22023', message = 'Identificativo dell’evento non valido.';
  end if;

  v_project := private.lock_project(p_project_id);
  if exists (select 1 from public.project_audit_events e where e.project_id = p_project_id and e.event_id = v_event_id) then
    return jsonb_build_object('status', 'known', 'lifecycle', v_project.lifecycle);
  end if;
  -- A project saved before phases were kept is in the phase its devices suggest, as on the devices.
  v_from := case
    when private.lifecycle_position(v_project.lifecycle ->> 'state') is not null then v_project.lifecycle ->> 'state'
    when jsonb_typeof(v_project.project_bundle -> 'devices') = 'array' and jsonb_array_length(v_project.project_bundle -> 'devices') > 0
      or jsonb_typeof(v_project.project_bundle -> 'connections') = 'array' and jsonb_array_length(v_project.project_bundle -> 'connections') > 0
      then 'engineering'
    else 'draft' end;
  if v_from = p_to then
    return jsonb_build_object('status', 'unchanged', 'lifecycle', v_project.lifecycle);
  end if;
  v_direction := case
    when private.lifecycle_position(p_to) - private.lifecycle_position(v_from) = 1 then 'forward'
    when private.lifecycle_position(p_to) > private.lifecycle_position(v_from) then 'skip'
    else 'backward' end;
  v_name := private.actor_name(v_user_id);
  v_lifecycle := jsonb_build_object('state', p_to, 'since', to_jsonb(now()),
                                    'by', jsonb_build_object('kind', 'user', 'id', v_user_id, 'name', v_name),
                                    'note', v_note);
  update public.projects set lifecycle = v_lifecycle where id = p_project_id;

  insert into public.project_audit_events (project_id, event_id, actor_id, actor_name, client_at, event_type, domain,
                                           target, summary, meta)
  values (p_project_id, v_event_id, v_user_id, v_name, now(), 'lifecycle_changed', 'lifecycle',
          jsonb_build_object('type', 'project', 'id', null, 'label', private.lifecycle_label(p_to)),
          'Ciclo di vita: ' || private.lifecycle_label(v_from) || ' → ' || private.lifecycle_label(p_to)
            || case when v_direction = 'backward' then ' (riapertura)' else '' end,
          jsonb_build_object('from', v_from, 'to', p_to, 'direction', v_direction, 'note', v_note));
  return jsonb_build_object('status', 'ok', 'lifecycle', v_lifecycle);
end
$$;

-- A member's activity events, at most 200 a call, in the caller's name. A new id is added; a known
-- id of the caller's takes a higher count (a folded event grew); anything else stays as it was:
-- an event belongs to its first sender, so nobody rewrites a colleague's record. The events the
-- server records itself (phase changes, revisions) are refused with the whole call.
create function public.append_project_audit_events(p_project_id uuid, p_events jsonb)
returns table (event_id text, event_count integer)
language plpgsql volatile security definer set search_path = ''
as $$
#variable_conflict use_column
declare
  v_user_id uuid := private.require_user();
  v_name text;
  v_event jsonb;
begin
  perform public.assert_terms_accepted();
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor}');
  if p_events is null or jsonb_typeof(p_events) <> 'array' then
    raise exception using errcode = '22023', message = 'Elenco di eventi non valido.';
  end if;
  if jsonb_array_length(p_events) > 200 then
    raise exception using errcode = '22023', message = 'Troppi eventi in una richiesta (al massimo 200).';
  end if;
  -- Checked as one set: the whole call is refused for the first event that does not fit.
  select v.value into v_event
  from jsonb_array_elements(p_events) v
  where jsonb_typeof(v.value) <> 'object'
     or jsonb_typeof(v.value -> 'id') is distinct from 'string' or btrim(v.value ->> 'id') = '' or length(v.value ->> 'id') > 200
     or jsonb_typeof(v.value -> 'type') is distinct from 'string' or btrim(v.value ->> 'type') = '' or length(v.value ->> 'type') > 100
     or jsonb_typeof(v.value -> 'domain') is distinct from 'string' or length(v.value ->> 'domain') > 40
     or coalesce(jsonb_typeof(v.value -> 'at'), 'null') not in ('string', 'null')
     or coalesce(jsonb_typeof(v.value -> 'summary'), 'null') not in ('string', 'null')
     or coalesce(jsonb_typeof(v.value -> 'target'), 'null') not in ('object', 'null')
     or coalesce(jsonb_typeof(v.value -> 'meta'), 'null') not in ('object', 'null')
     or coalesce(jsonb_typeof(v.value -> 'coalesce'), 'null') not in ('string', 'null')
     or (coalesce(jsonb_typeof(v.value -> 'count'), 'null') <> 'null' and private.json_positive_int(v.value -> 'count') is null)
  limit 1;
  if found then
    raise exception using errcode = '22023', message = 'Evento non valido: ' || left(coalesce(v_event ->> 'id', '?'), 200);
  end if;
  if exists (select 1 from jsonb_array_elements(p_events) v
             where v.value ->> 'type' in ('lifecycle_changed', 'revision_created', 'revision_checkpoint') or v.value ->> 'domain' = 'lifecycle') then
    raise exception 'FORBIDDEN: Gli eventi di fase e di revisione sono registrati dal server.';
  end if;

  v_name := private.actor_name(v_user_id);
  return query
  insert into public.project_audit_events as e (project_id, event_id, actor_id, actor_name, client_at, last_at, event_count,
                                                event_type, domain, target, summary, meta, coalesce_key)
  select p_project_id, x.id, v_user_id, v_name,
         case when x.at ~ '^\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])T([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d{1,6})?Z$' then x.at::timestamptz else private.try_timestamptz(x.at) end, null::timestamptz, x.event_count, x.type, x.domain,
         x.target, left(coalesce(x.summary, ''), 500), coalesce(x.meta, '{}'::jsonb), nullif(left(x.coalesce_key, 200), '')
  from (select distinct on (r.id) r.*, a.position, coalesce(private.json_positive_int(r.count), 1) as event_count,
               r."coalesce" as coalesce_key
        from jsonb_array_elements(p_events) with ordinality as a (value, position)
        cross join lateral jsonb_to_record(a.value) as r (id text, at text, type text, domain text, target jsonb,
                                                          summary text, meta jsonb, "coalesce" text, count jsonb)
        order by r.id, coalesce(private.json_positive_int(r.count), 1) desc) x
  -- The server's sequence follows the order of the call.
  order by x.position
  on conflict on constraint project_audit_events_pkey do update
    set event_count = excluded.event_count, last_at = now(), summary = excluded.summary, meta = excluded.meta
    where e.actor_id = v_user_id and excluded.event_count > e.event_count
  returning e.event_id, e.event_count;
end
$$;

revoke all on function public.transition_project_lifecycle(uuid, text, text, text),
  public.append_project_audit_events(uuid, jsonb) from public, anon;
grant execute on function public.transition_project_lifecycle(uuid, text, text, text),
  public.append_project_audit_events(uuid, jsonb) to authenticated, service_role;
