-- Saving a large project without counting its characters. Counting the characters of a bundle of
-- tens of megabytes takes a good part of what converting it does, and a text never has more
-- characters than bytes: its byte length, known without reading it, settles every bundle under the
-- limit, and only a longer one is counted. What is refused stays as it was.
--
-- The stored bundle is compressed with lz4 instead of the default method: about as small, and
-- several times quicker to write and to read. Bundles written before keep theirs and read as before.

-- True when the text has more than p_limit characters (null text: false).
create function private.text_longer_than(p_text text, p_limit bigint) returns boolean
language sql immutable set search_path = ''
as $$
  select coalesce(octet_length(p_text) > p_limit and length(p_text) > p_limit, false)
$$;

alter table public.projects alter column project_bundle set compression lz4;

create or replace function public.save_project_revision(
  p_project_id uuid,
  p_expected_revision integer,
  p_project_bundle json,
  p_schema_version integer,
  p_project_name text,
  p_client_id text default null,
  p_client_type text default 'unknown',
  p_change_source text default 'manual_save',
  p_change_summary jsonb default null,
  p_patch_schema_version integer default null,
  p_patch_operations json default null)
returns jsonb
language plpgsql volatile security definer set search_path = '' set plan_cache_mode = force_generic_plan
as $$
declare
  v_user_id uuid := private.require_user();
  v_project public.projects;
  v_revision integer;
  v_saved_at timestamptz;
  v_bundle jsonb;
  v_operations jsonb;
  v_event_id uuid;
begin
  perform public.assert_terms_accepted();
  if p_project_bundle is null or json_typeof(p_project_bundle) <> 'object' then
    raise exception using errcode = '22023', message = 'Il progetto inviato non è valido.';
  end if;
  if p_patch_operations is not null and json_typeof(p_patch_operations) not in ('array', 'null') then
    raise exception using errcode = '22023', message = 'Le modifiche inviate non sono valide.';
  end if;
  -- Measured on the JSON text as it arrived, the way the client measured it.
  if private.text_longer_than(p_project_bundle::text, private.cloud_bundle_limit())
     or private.text_longer_than(p_patch_operations::text, private.cloud_bundle_limit()) then
    raise exception 'TOO_LARGE: Il progetto supera il limite di 50 MB del salvataggio cloud.';
  end if;
  if p_schema_version is null or p_schema_version not between 1 and 2 then
    raise exception 'UNSUPPORTED_SCHEMA: Questa versione dei dati del progetto non è supportata dal server.';
  end if;
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor}');

  v_project := private.lock_project(p_project_id);
  if p_expected_revision is distinct from v_project.cloud_revision then
    return private.revision_conflict(v_project);
  end if;

  if p_patch_operations is null or json_typeof(p_patch_operations) = 'null' or json_array_length(p_patch_operations) = 0 then
    -- No operations: an unchanged bundle changed nothing; a changed one replaced the project.
    v_bundle := p_project_bundle::jsonb;
    v_operations := case when v_bundle = v_project.project_bundle then '[]'::jsonb
                         else '[{"op": "project_replace"}]'::jsonb end;
  else
    v_operations := p_patch_operations::jsonb;
  end if;

  -- The bundle is converted inside the update when nothing needed it before, so that its value goes
  -- straight into the row instead of through a variable; and only what the answer needs comes back.
  update public.projects
  set project_bundle = coalesce(v_bundle, p_project_bundle::jsonb), schema_version = p_schema_version,
      name = coalesce(p_project_name, name), cloud_revision = cloud_revision + 1, last_saved_at = now(),
      updated_at = now()
  where id = p_project_id
  returning cloud_revision, last_saved_at into v_revision, v_saved_at;

  insert into public.project_change_events (project_id, event_type, project_revision, previous_revision, actor_id,
                                            client_id, client_type, change_source, change_summary)
  values (p_project_id, 'project_saved', v_revision, v_revision - 1, v_user_id,
          left(p_client_id, 100), private.client_type(p_client_type),
          left(coalesce(p_change_source, 'manual_save'), 64),
          case when jsonb_typeof(p_change_summary) = 'object' then p_change_summary end)
  returning id into v_event_id;

  insert into public.project_change_sets (project_id, revision, patch_schema_version, operations)
  values (p_project_id, v_revision, coalesce(p_patch_schema_version, 1), v_operations);

  return jsonb_build_object('status', 'ok', 'new_revision', v_revision, 'saved_at', v_saved_at, 'event_id', v_event_id);
end
$$;
