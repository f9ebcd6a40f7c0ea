-- Cloud projects: the project rows, who may do what on them, their shares, the history of their
-- saves (change events, change sets, versions, revision snapshots, audit events), their files,
-- the procedures that write all of that, and the presence channel of an open project.

-- Limits -----------------------------------------------------------------------------------------

-- The largest project bundle (and revision snapshot or template) the cloud keeps, in characters of
-- its JSON text written without blanks, as the clients measure it.
create function private.cloud_bundle_limit() returns bigint
language sql immutable
as $$ select 52428800::bigint $$;

-- True when a JSON value's text, written without blanks, is longer than p_limit characters.
-- PostgreSQL writes jsonb with a blank after every ':' and ',', so its text is never shorter than
-- the compact one; only a text over the limit is measured again with those blanks taken out.
create function private.json_longer_than(p_value jsonb, p_limit bigint) returns boolean
language plpgsql immutable set search_path = ''
as $$
declare
  v_text text := p_value::text;
begin
  if length(v_text) <= p_limit then
    return false;
  end if;
  -- Keeps every string literal as it is and drops the blanks between tokens.
  return length(regexp_replace(v_text, '("(?:[^"\\]|\\.)*")| ', '\1', 'g')) > p_limit;
end
$$;

-- A JSON number that is a positive integer, else null.
create function private.json_positive_int(p_value jsonb) returns integer
language sql immutable set search_path = ''
as $$
  select case when jsonb_typeof(p_value) = 'number' and p_value::text ~ '^[0-9]{1,9}$' and p_value::text::int > 0
              then p_value::text::int end
$$;

-- A client's time text, or null when it is not one.
create function private.try_timestamptz(p_text text) returns timestamptz
language plpgsql immutable set search_path = ''
as $$
begin
  return p_text::timestamptz;
exception when others then
  return null;
end
$$;

-- How a user is named in the records the server writes: the profile's name, else the address.
create function private.actor_name(p_user_id uuid) returns text
language sql stable security definer set search_path = ''
as $$
  select left(coalesce(nullif(btrim(u.raw_user_meta_data ->> 'full_name'), ''),
                       nullif(btrim(u.raw_user_meta_data ->> 'name'), ''),
                       nullif(btrim(u.raw_user_meta_data ->> 'display_name'), ''),
                       nullif(btrim(u.email), ''),
                       'Utente'), 80)
  from auth.users u where u.id = p_user_id
$$;

-- projects -------------------------------------------------------------------------------------
create table public.projects (
  id uuid primary key default gen_random_uuid(),
  owner_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  organization_id uuid references public.organizations (id),
  client_id uuid,
  name text not null default '',
  project_bundle jsonb not null,
  schema_version integer not null default 2 check (schema_version between 1 and 2),
  cloud_revision integer not null default 1,
  lifecycle jsonb,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  last_saved_at timestamptz not null default now(),
  constraint projects_bundle_is_object check (jsonb_typeof(project_bundle) = 'object'),
  -- A client belongs to one organization, and only a project of that organization carries it.
  constraint projects_client_needs_organization check (client_id is null or organization_id is not null),
  constraint projects_client_of_organization foreign key (organization_id, client_id)
    references public.clients (organization_id, id)
);
create index projects_owner_idx on public.projects (owner_id);
create index projects_organization_idx on public.projects (organization_id);
create index projects_client_idx on public.projects (client_id);

create table public.project_members (
  project_id uuid not null references public.projects (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  role text not null check (role in ('editor', 'viewer', 'technician')),
  created_at timestamptz not null default now(),
  primary key (project_id, user_id)
);
create index project_members_user_idx on public.project_members (user_id, project_id);

-- Who may reach a project, and as what: the one place that decides it. A project's owner is
-- `owner`; the owners and admins of its organization are `org-admin`; the people it is shared
-- with are their share's role while they still belong to its organization. Nobody else, plain
-- members of the organization included, reaches it.
create function private.accessible_projects(p_user_id uuid)
returns table (project_id uuid, access_role text)
language sql stable security definer set search_path = ''
as $$
  select p.id, 'owner'::text
  from public.projects p
  where p.owner_id = p_user_id
  union all
  select p.id, 'org-admin'::text
  from public.organization_members m
  join public.projects p on p.organization_id = m.organization_id
  where m.user_id = p_user_id and m.role in ('owner', 'admin') and p.owner_id <> p_user_id
  union all
  select s.project_id, s.role
  from public.project_members s
  join public.projects p on p.id = s.project_id
  join public.organization_members m on m.organization_id = p.organization_id and m.user_id = p_user_id
  where s.user_id = p_user_id and m.role = 'member' and p.owner_id <> p_user_id
$$;

-- A user's role on one project, or null when the project is out of their reach.
create function private.project_access_role(p_project_id uuid, p_user_id uuid) returns text
language sql stable security definer set search_path = ''
as $$
  select a.access_role from private.accessible_projects(p_user_id) a where a.project_id = p_project_id
$$;

-- The caller's projects in the given roles, as one array for policies (see my_organization_ids).
create function private.my_project_ids(p_roles text[]) returns uuid[]
language sql stable security definer set search_path = ''
as $$
  select coalesce(array_agg(a.project_id), '{}')
  from private.accessible_projects(auth.uid()) a where a.access_role = any (p_roles)
$$;

-- The caller's role on a project for a procedure: NOT_FOUND when out of reach, FORBIDDEN when
-- the role does not allow the operation.
create function private.require_project_role(p_project_id uuid, p_allowed text[]) returns text
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_role text := private.project_access_role(p_project_id, private.require_user());
begin
  if v_role is null then
    raise exception 'NOT_FOUND: Progetto cloud non trovato (o non è più tuo).';
  end if;
  if not (v_role = any (p_allowed)) then
    raise exception 'FORBIDDEN: Il tuo ruolo su questo progetto non consente questa operazione.';
  end if;
  return v_role;
end
$$;

grant execute on function private.accessible_projects(uuid), private.project_access_role(uuid, uuid),
  private.my_project_ids(text[]), private.require_project_role(uuid, text[])
  to authenticated, service_role;

-- A project is created by its owner at revision 1. The server keeps the times and the revision;
-- the lifecycle record starts as the bundle's and is changed only by its own procedure later.
create function private.stamp_new_project() returns trigger
language plpgsql set search_path = ''
as $$
begin
  if private.json_longer_than(new.project_bundle, private.cloud_bundle_limit()) then
    raise exception 'TOO_LARGE: Il progetto supera il limite di 50 MB del salvataggio cloud.';
  end if;
  new.cloud_revision := 1;
  new.lifecycle := case when jsonb_typeof(new.project_bundle -> 'lifecycle') = 'object'
                        then new.project_bundle -> 'lifecycle' end;
  new.created_at := now();
  new.updated_at := now();
  new.last_saved_at := now();
  return new;
end
$$;

-- Nothing changes a project's owner.
create function private.stamp_changed_project() returns trigger
language plpgsql set search_path = ''
as $$
begin
  new.owner_id := old.owner_id;
  new.created_at := old.created_at;
  new.updated_at := now();
  return new;
end
$$;

-- A clear refusal before the foreign key's: the client must be one of the project's organization.
-- Someone outside that organization learns nothing here: row-level security refuses them after.
create function private.check_project_client() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if new.organization_id is not null and auth.uid() is not null and private.organization_role(new.organization_id) is null then
    return new;
  end if;
  if new.client_id is not null and (new.organization_id is null or not exists (
    select 1 from public.clients c where c.id = new.client_id and c.organization_id = new.organization_id)) then
    raise exception 'CONFLICT: Il cliente scelto non appartiene all’organizzazione del progetto.';
  end if;
  return new;
end
$$;

-- Every revision has a change set; the first one stands for the whole project.
create function private.record_initial_change_set() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  insert into public.project_change_sets (project_id, revision, patch_schema_version, operations)
  values (new.id, new.cloud_revision, 1, '[{"op": "project_initialization"}]');
  return null;
end
$$;

create trigger projects_10_terms_gate before insert or update or delete on public.projects
  for each row execute function public.enforce_terms_gate();
create trigger projects_20_stamp_new before insert on public.projects
  for each row execute function private.stamp_new_project();
create trigger projects_20_stamp_changed before update on public.projects
  for each row execute function private.stamp_changed_project();
create trigger projects_30_check_client before insert or update of organization_id, client_id on public.projects
  for each row execute function private.check_project_client();

alter table public.projects enable row level security;
revoke all on public.projects from anon, authenticated;
grant select, delete on public.projects to authenticated;
grant insert (id, owner_id, name, project_bundle, schema_version, organization_id, client_id, last_saved_at)
  on public.projects to authenticated;
-- The rest changes only through the procedures, which keep revisions and history in step.
grant update (name, client_id) on public.projects to authenticated;

-- The owner's clause reads the row itself, so that a project just inserted can be returned.
create policy projects_select_reader on public.projects for select to authenticated
  using (owner_id = (select auth.uid())
         or id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
create policy projects_insert_own on public.projects for insert to authenticated
  with check (owner_id = (select auth.uid())
              and (organization_id is null or organization_id = any ((select private.my_organization_ids())::uuid[])));
create policy projects_update_editor on public.projects for update to authenticated
  using (id = any ((select private.my_project_ids('{owner,org-admin,editor}'))::uuid[]))
  with check (id = any ((select private.my_project_ids('{owner,org-admin,editor}'))::uuid[]));
create policy projects_delete_manager on public.projects for delete to authenticated
  using (id = any ((select private.my_project_ids('{owner,org-admin}'))::uuid[]));

-- project_members ------------------------------------------------------------------------------

-- Shares exist only on organization projects, for members of that organization, and never for
-- the project's owner, who holds every right already. Someone who may not share the project
-- learns nothing here: row-level security refuses them after.
create function private.check_project_member() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  v_project public.projects;
begin
  if tg_op = 'UPDATE' then
    new.project_id := old.project_id;
    new.user_id := old.user_id;
    new.created_at := old.created_at;
    return new;
  end if;
  if auth.uid() is not null
     and coalesce(private.project_access_role(new.project_id, auth.uid()) not in ('owner', 'org-admin'), true) then
    return new;
  end if;
  select * into v_project from public.projects p where p.id = new.project_id;
  if v_project.organization_id is null then
    raise exception 'CONFLICT: Si condividono solo i progetti di un’organizzazione.';
  end if;
  if new.user_id = v_project.owner_id then
    raise exception 'CONFLICT: Il proprietario del progetto ha già accesso completo.';
  end if;
  if not exists (select 1 from public.organization_members m
                 where m.organization_id = v_project.organization_id and m.user_id = new.user_id) then
    raise exception 'CONFLICT: Si condivide un progetto solo con i membri della sua organizzazione.';
  end if;
  new.created_at := now();
  return new;
end
$$;

create trigger project_members_10_terms_gate before insert or update or delete on public.project_members
  for each row execute function public.enforce_terms_gate();
create trigger project_members_20_check before insert or update on public.project_members
  for each row execute function private.check_project_member();

alter table public.project_members enable row level security;
revoke all on public.project_members from anon, authenticated;
grant select, delete on public.project_members to authenticated;
grant insert (project_id, user_id, role) on public.project_members to authenticated;
grant update (role) on public.project_members to authenticated;

-- A share is seen with its project: one that no longer gives access is not shown either.
create policy project_members_select_reader on public.project_members for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
create policy project_members_insert_manager on public.project_members for insert to authenticated
  with check (project_id = any ((select private.my_project_ids('{owner,org-admin}'))::uuid[]));
create policy project_members_update_manager on public.project_members for update to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin}'))::uuid[]))
  with check (project_id = any ((select private.my_project_ids('{owner,org-admin}'))::uuid[]));
create policy project_members_delete_manager on public.project_members for delete to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin}'))::uuid[]));

-- History tables: readers read, only the procedures write -------------------------------------

-- One row per save, checkpoint and restore; published, so that open copies hear of new revisions.
-- Kept small: the change sets live apart.
create table public.project_change_events (
  id uuid primary key default gen_random_uuid(),
  project_id uuid not null references public.projects (id) on delete cascade,
  event_type text not null check (event_type in ('project_saved', 'checkpoint_created', 'project_restored')),
  project_revision integer not null,
  previous_revision integer,
  actor_id uuid references auth.users (id) on delete set null,
  client_id text,                      -- the installation that caused it, not a customer
  client_type text not null default 'unknown' check (client_type in ('web', 'desktop', 'unknown')),
  change_source text,
  change_summary jsonb,
  metadata jsonb not null default '{}',
  created_at timestamptz not null default now()
);
create index project_change_events_page_idx on public.project_change_events (project_id, created_at desc, id desc);

-- What each revision changed, for merges; not published and not readable over the API.
create table public.project_change_sets (
  project_id uuid not null references public.projects (id) on delete cascade,
  revision integer not null,
  patch_schema_version integer not null,
  operations jsonb not null check (jsonb_typeof(operations) = 'array'),
  created_at timestamptz not null default now(),
  primary key (project_id, revision)
);

-- Restore points: checkpoints made by hand and the safety copies taken before a restore.
create table public.project_versions (
  id uuid primary key default gen_random_uuid(),
  project_id uuid not null references public.projects (id) on delete cascade,
  source_revision integer not null,
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now(),
  name text,
  description text,
  version_type text not null check (version_type in ('manual', 'pre_restore')),
  schema_version integer not null,
  size_bytes bigint not null,
  project_bundle jsonb not null
);
create index project_versions_page_idx on public.project_versions (project_id, created_at desc, id desc);

-- Immutable revision snapshots, numbered per project.
create table public.project_revision_snapshots (
  project_id uuid not null references public.projects (id) on delete cascade,
  revision_id text not null,
  display_number integer not null check (display_number > 0),
  kind text not null check (kind in ('named', 'lifecycle', 'pre_restore')),
  name text,
  note text,
  lifecycle_state text,
  schema_version integer not null,
  content_hash text,
  stats jsonb not null default '{}',
  restored_from text,
  created_by uuid references auth.users (id) on delete set null,
  creator_name text,
  created_at timestamptz not null default now(),
  client_created_at timestamptz,
  size_bytes bigint not null,
  snapshot jsonb not null,
  primary key (project_id, revision_id),
  unique (project_id, display_number)
);

-- The server's copy of a project's activity log, keyed by the client's event ids.
create table public.project_audit_events (
  project_id uuid not null references public.projects (id) on delete cascade,
  event_id text not null,
  seq bigint generated always as identity,
  actor_id uuid references auth.users (id) on delete set null,
  actor_name text,
  received_at timestamptz not null default now(),
  client_at timestamptz,
  last_at timestamptz,
  event_count integer not null default 1,
  event_type text not null,
  domain text not null,
  target jsonb,
  summary text not null default '',
  meta jsonb not null default '{}',
  coalesce_key text,
  primary key (project_id, event_id)
);
create index project_audit_events_seq_idx on public.project_audit_events (project_id, seq desc);

-- Files of a project kept by the file service; a row is served only once finalized.
create table public.project_files (
  id uuid primary key default gen_random_uuid(),
  project_id uuid not null references public.projects (id) on delete cascade,
  file_kind text not null check (file_kind in ('drawing_source', 'drawing_raster', 'drawing_geometry', 'project_logo')),
  mime_type text not null,
  original_name text,
  size_bytes bigint not null check (size_bytes >= 0),
  content_hash text,
  object_key text not null unique,
  conversion_status text,
  converted_file_id uuid,
  metadata jsonb not null default '{}',
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now(),
  finalized_at timestamptz
);
create index project_files_project_idx on public.project_files (project_id);

-- A safety copy taken before a restore stays; the project's own deletion takes it along.
create function private.keep_safety_versions() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if old.version_type = 'pre_restore' and exists (select 1 from public.projects p where p.id = old.project_id) then
    raise exception 'FORBIDDEN: Le copie di sicurezza fatte prima di un ripristino non si eliminano.';
  end if;
  return old;
end
$$;
create trigger project_versions_10_terms_gate before delete on public.project_versions
  for each row execute function public.enforce_terms_gate();
create trigger project_versions_20_keep_safety before delete on public.project_versions
  for each row execute function private.keep_safety_versions();

alter table public.project_change_events enable row level security;
alter table public.project_change_sets enable row level security;
alter table public.project_versions enable row level security;
alter table public.project_revision_snapshots enable row level security;
alter table public.project_audit_events enable row level security;
alter table public.project_files enable row level security;
revoke all on public.project_change_events, public.project_change_sets, public.project_versions,
  public.project_revision_snapshots, public.project_audit_events, public.project_files from anon, authenticated;

grant select on public.project_change_events, public.project_audit_events, public.project_files to authenticated;
-- A deletion returns the deleted row, so its readers read every column of a version.
grant select, delete on public.project_versions to authenticated;
-- Stored snapshots are read through the procedure that checks the caller.
grant select (project_id, revision_id, display_number, kind, name, note, lifecycle_state, schema_version,
              content_hash, stats, restored_from, created_by, creator_name, created_at, client_created_at, size_bytes)
  on public.project_revision_snapshots to authenticated;

create policy project_change_events_select_reader on public.project_change_events for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
create policy project_versions_select_reader on public.project_versions for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
create policy project_versions_delete_manager on public.project_versions for delete to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin}'))::uuid[]));
create policy project_revision_snapshots_select_reader on public.project_revision_snapshots for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
create policy project_audit_events_select_reader on public.project_audit_events for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
create policy project_files_select_reader on public.project_files for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));

alter publication supabase_realtime add table public.project_change_events;

create trigger projects_40_initial_change_set after insert on public.projects
  for each row execute function private.record_initial_change_set();

-- Procedures -----------------------------------------------------------------------------------

create function private.client_type(p_client_type text) returns text
language sql immutable
as $$ select case when p_client_type in ('web', 'desktop') then p_client_type else 'unknown' end $$;

-- The answer to a save or restore that started from a revision that is no longer the current one.
create function private.revision_conflict(p_project public.projects) returns jsonb
language sql stable
as $$
  select jsonb_build_object('status', 'conflict', 'current_revision', p_project.cloud_revision,
                            'current_updated_at', p_project.updated_at, 'current_name', p_project.name)
$$;

-- Locks a project row for a write that must see no other write meanwhile.
create function private.lock_project(p_project_id uuid) returns public.projects
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_project public.projects;
begin
  select * into v_project from public.projects p where p.id = p_project_id for update;
  if not found then
    raise exception 'NOT_FOUND: Progetto cloud non trovato (o non è più tuo).';
  end if;
  return v_project;
end
$$;

-- A new revision of a project: the bundle, its change set and the event that announces it, or
-- the conflict answer when another save came first. The installation id (p_client_id) goes into
-- the event only; the project's customer and lifecycle stay as they are.
create function public.save_project_revision(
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
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_project public.projects;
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
  if length(p_project_bundle::text) > private.cloud_bundle_limit()
     or length(coalesce(p_patch_operations::text, '')) > private.cloud_bundle_limit() then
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

  v_bundle := p_project_bundle::jsonb;
  if p_patch_operations is null or json_typeof(p_patch_operations) = 'null' or json_array_length(p_patch_operations) = 0 then
    -- No operations: an unchanged bundle changed nothing; a changed one replaced the project.
    v_operations := case when v_bundle = v_project.project_bundle then '[]'::jsonb
                         else '[{"op": "project_replace"}]'::jsonb end;
  else
    v_operations := p_patch_operations::jsonb;
  end if;

  update public.projects
  set project_bundle = v_bundle, schema_version = p_schema_version, name = coalesce(p_project_name, name),
      cloud_revision = cloud_revision + 1, last_saved_at = now()
  where id = p_project_id
  returning * into v_project;

  insert into public.project_change_events (project_id, event_type, project_revision, previous_revision, actor_id,
                                            client_id, client_type, change_source, change_summary)
  values (p_project_id, 'project_saved', v_project.cloud_revision, v_project.cloud_revision - 1, v_user_id,
          left(p_client_id, 100), private.client_type(p_client_type),
          left(coalesce(p_change_source, 'manual_save'), 64),
          case when jsonb_typeof(p_change_summary) = 'object' then p_change_summary end)
  returning id into v_event_id;

  insert into public.project_change_sets (project_id, revision, patch_schema_version, operations)
  values (p_project_id, v_project.cloud_revision, coalesce(p_patch_schema_version, 1), v_operations);

  return jsonb_build_object('status', 'ok', 'new_revision', v_project.cloud_revision,
                            'saved_at', v_project.last_saved_at, 'event_id', v_event_id);
end
$$;

-- The current bundle and the change sets of the revisions after the base, from one read.
create function public.get_project_merge_context(p_project_id uuid, p_base_revision integer)
returns jsonb
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_base integer := greatest(coalesce(p_base_revision, 0), 0);
begin
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor,viewer,technician}');
  return (
    select jsonb_build_object(
      'current_revision', p.cloud_revision,
      'schema_version', p.schema_version,
      'bundle', p.project_bundle,
      'change_sets', coalesce(sets.list, '[]'::jsonb),
      'history_incomplete', coalesce(sets.stored, 0) < greatest(p.cloud_revision - v_base, 0))
    from public.projects p
    left join lateral (
      select jsonb_agg(jsonb_build_object('revision', s.revision, 'patchSchemaVersion', s.patch_schema_version,
                                          'operations', s.operations) order by s.revision) as list,
             count(*) as stored
      from public.project_change_sets s
      where s.project_id = p.id and s.revision > v_base and s.revision <= p.cloud_revision) sets on true
    where p.id = p_project_id);
end
$$;

-- A restore point of the current revision; refused when the caller's copy is not the current one.
create function public.create_project_checkpoint(p_project_id uuid, p_expected_revision integer, p_name text,
                                                 p_description text default null, p_client_id text default null,
                                                 p_client_type text default 'unknown')
returns table (version_id uuid, event_id uuid, source_revision integer, created_at timestamptz)
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_project public.projects;
  v_version public.project_versions;
  v_event_id uuid;
begin
  perform public.assert_terms_accepted();
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor}');
  v_project := private.lock_project(p_project_id);
  if p_expected_revision is distinct from v_project.cloud_revision then
    raise exception 'CONFLICT: Il progetto è stato modificato da un altro client: sincronizza e riprova.';
  end if;

  insert into public.project_versions (project_id, source_revision, created_by, name, description, version_type,
                                       schema_version, size_bytes, project_bundle)
  values (p_project_id, v_project.cloud_revision, v_user_id, left(nullif(btrim(p_name), ''), 200),
          left(nullif(btrim(p_description), ''), 2000), 'manual', v_project.schema_version,
          octet_length(v_project.project_bundle::text), v_project.project_bundle)
  returning * into v_version;

  insert into public.project_change_events (project_id, event_type, project_revision, previous_revision, actor_id,
                                            client_id, client_type, metadata)
  values (p_project_id, 'checkpoint_created', v_project.cloud_revision, v_project.cloud_revision, v_user_id,
          left(p_client_id, 100), private.client_type(p_client_type),
          jsonb_build_object('name', v_version.name, 'version_id', v_version.id))
  returning id into v_event_id;

  return query select v_version.id, v_event_id, v_version.source_revision, v_version.created_at;
end
$$;

-- Brings a version back as a new revision, after keeping the current state as a safety copy.
create function public.restore_project_version(p_project_id uuid, p_version_id uuid, p_expected_revision integer,
                                               p_client_id text default null, p_client_type text default 'unknown',
                                               p_client_schema_version integer default 2)
returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_project public.projects;
  v_version public.project_versions;
  v_safety_id uuid;
  v_event_id uuid;
begin
  perform public.assert_terms_accepted();
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor}');
  v_project := private.lock_project(p_project_id);
  select * into v_version from public.project_versions v where v.id = p_version_id and v.project_id = p_project_id;
  if not found then
    raise exception 'NOT_FOUND: Versione non trovata.';
  end if;
  if p_expected_revision is distinct from v_project.cloud_revision then
    return private.revision_conflict(v_project);
  end if;
  if v_version.schema_version > coalesce(p_client_schema_version, 2) then
    raise exception 'UNSUPPORTED_SCHEMA: Questa versione usa un formato dati più recente di quello dell’app: aggiorna Quorl per ripristinarla.';
  end if;

  insert into public.project_versions (project_id, source_revision, created_by, version_type, schema_version,
                                       size_bytes, project_bundle)
  values (p_project_id, v_project.cloud_revision, v_user_id, 'pre_restore', v_project.schema_version,
          octet_length(v_project.project_bundle::text), v_project.project_bundle)
  returning id into v_safety_id;

  update public.projects
  set project_bundle = v_version.project_bundle, schema_version = v_version.schema_version,
      cloud_revision = cloud_revision + 1, last_saved_at = now()
  where id = p_project_id
  returning * into v_project;

  insert into public.project_change_events (project_id, event_type, project_revision, previous_revision, actor_id,
                                            client_id, client_type, change_source, metadata)
  values (p_project_id, 'project_restored', v_project.cloud_revision, v_project.cloud_revision - 1, v_user_id,
          left(p_client_id, 100), private.client_type(p_client_type), 'restore',
          jsonb_build_object('version_id', v_version.id))
  returning id into v_event_id;

  insert into public.project_change_sets (project_id, revision, patch_schema_version, operations)
  values (p_project_id, v_project.cloud_revision, 1, '[{"op": "project_replace"}]');

  return jsonb_build_object('status', 'ok', 'new_revision', v_project.cloud_revision,
                            'restored_bundle', v_project.project_bundle,
                            'restored_schema_version', v_project.schema_version,
                            'saved_at', v_project.last_saved_at, 'safety_version_id', v_safety_id,
                            'event_id', v_event_id);
end
$$;

-- Registers a revision snapshot. Sending the same revision again answers the stored number; a
-- number another revision holds already gives way to the next free one. The creation is logged
-- under the client's event id, once.
create function public.create_revision_snapshot(p_project_id uuid, p_revision jsonb, p_snapshot json,
                                                p_event_id text default null)
returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_revision_id text := p_revision ->> 'id';
  v_kind text := p_revision ->> 'kind';
  v_name text := left(btrim(coalesce(p_revision ->> 'name', '')), 120);
  v_requested integer := coalesce(private.json_positive_int(p_revision -> 'number'), 1);
  v_number integer;
  v_label text;
begin
  perform public.assert_terms_accepted();
  if jsonb_typeof(p_revision) <> 'object' or v_revision_id is null or btrim(v_revision_id) = ''
     or length(v_revision_id) > 200 or v_kind is null or v_kind not in ('named', 'lifecycle', 'pre_restore') then
    raise exception using errcode = '22023', message = 'La revisione inviata non è valida.';
  end if;
  if p_snapshot is null or json_typeof(p_snapshot) <> 'object' then
    raise exception using errcode = '22023', message = 'L’istantanea inviata non è valida.';
  end if;
  if length(p_snapshot::text) > private.cloud_bundle_limit() then
    raise exception 'TOO_LARGE: L’istantanea della revisione supera il limite di 50 MB del cloud.';
  end if;
  -- Safety copies before a restore come from those who may restore.
  perform private.require_project_role(p_project_id,
    case when v_kind = 'pre_restore' then '{owner,org-admin}'::text[] else '{owner,org-admin,editor}'::text[] end);

  -- Numbers are given one project at a time.
  perform private.lock_project(p_project_id);
  select s.display_number into v_number from public.project_revision_snapshots s
  where s.project_id = p_project_id and s.revision_id = v_revision_id;
  if found then
    return jsonb_build_object('revision_id', v_revision_id, 'display_number', v_number);
  end if;

  select min(c.n) into v_number
  from (select v_requested as n
        union all
        select s.display_number + 1 from public.project_revision_snapshots s
        where s.project_id = p_project_id and s.display_number >= v_requested) c
  where not exists (select 1 from public.project_revision_snapshots s
                    where s.project_id = p_project_id and s.display_number = c.n);

  insert into public.project_revision_snapshots (
    project_id, revision_id, display_number, kind, name, note, lifecycle_state, schema_version, content_hash, stats,
    restored_from, created_by, creator_name, client_created_at, size_bytes, snapshot)
  values (
    p_project_id, v_revision_id, v_number, v_kind, v_name, left(btrim(coalesce(p_revision ->> 'note', '')), 1000),
    left(p_revision ->> 'lifecycleState', 40), coalesce(private.json_positive_int(p_revision -> 'schemaVersion'), 1),
    left(p_revision ->> 'contentHash', 64),
    case when jsonb_typeof(p_revision -> 'stats') = 'object' then p_revision -> 'stats' else '{}'::jsonb end,
    left(p_revision ->> 'restoredFrom', 200), v_user_id, private.actor_name(v_user_id),
    private.try_timestamptz(p_revision ->> 'createdAt'), octet_length(p_snapshot::text), p_snapshot::jsonb);

  if nullif(btrim(p_event_id), '') is not null then
    v_label := 'R' || v_number || case when v_name <> '' then ' — ' || v_name else '' end;
    insert into public.project_audit_events (project_id, event_id, actor_id, actor_name, client_at, event_type, domain,
                                             target, summary, meta)
    values (p_project_id, left(p_event_id, 200), v_user_id, private.actor_name(v_user_id),
            private.try_timestamptz(p_revision ->> 'createdAt'),
            case when v_kind = 'pre_restore' then 'revision_checkpoint' else 'revision_created' end, 'revision',
            jsonb_build_object('type', 'revision', 'id', v_revision_id, 'label', v_label),
            case when v_kind = 'pre_restore' then 'Checkpoint automatico ' || v_label || ' (prima del ripristino)'
                 else 'Revisione creata: ' || v_label end,
            case when v_kind = 'pre_restore' then jsonb_build_object('number', v_number, 'kind', v_kind)
                 else jsonb_build_object('number', v_number, 'kind', v_kind,
                                         'lifecycleState', p_revision -> 'lifecycleState') end)
    on conflict on constraint project_audit_events_pkey do nothing;
  end if;

  return jsonb_build_object('revision_id', v_revision_id, 'display_number', v_number);
end
$$;

-- A stored snapshot for the project's readers, or null when there is none.
create function public.get_revision_snapshot(p_project_id uuid, p_revision_id text)
returns jsonb
language plpgsql stable security definer set search_path = ''
as $$
begin
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor,viewer,technician}');
  return (select jsonb_build_object('schema_version', s.schema_version, 'snapshot', s.snapshot)
          from public.project_revision_snapshots s
          where s.project_id = p_project_id and s.revision_id = p_revision_id);
end
$$;

-- Moves a project between its owner's personal space and the organizations the owner manages, in
-- one transaction: shares of people outside the destination end, and the client is the given
-- one of the destination or none. The revision stays: the bundle does not change.
create function public.move_project_atomic(p_project_id uuid, p_organization_id uuid, p_client_id uuid default null)
returns jsonb
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_removed uuid[];
begin
  perform public.assert_terms_accepted();
  if private.require_project_role(p_project_id, '{owner,org-admin,editor,viewer,technician}') <> 'owner' then
    raise exception 'FORBIDDEN: Solo il proprietario può spostare il progetto.';
  end if;
  if p_organization_id is not null and not exists (
    select 1 from public.organization_members m
    where m.organization_id = p_organization_id and m.user_id = v_user_id and m.role in ('owner', 'admin')) then
    raise exception 'FORBIDDEN: Puoi spostare il progetto solo in un’organizzazione di cui sei proprietario o amministratore.';
  end if;
  if p_client_id is not null and not exists (
    select 1 from public.clients c where c.id = p_client_id and c.organization_id = p_organization_id) then
    raise exception 'CONFLICT: Il cliente scelto non appartiene all’organizzazione di destinazione.';
  end if;

  perform private.lock_project(p_project_id);
  with removed as (
    delete from public.project_members s
    where s.project_id = p_project_id
      and (p_organization_id is null or not exists (
        select 1 from public.organization_members m
        where m.organization_id = p_organization_id and m.user_id = s.user_id))
    returning s.user_id)
  select coalesce(array_agg(r.user_id order by r.user_id), '{}') into v_removed from removed r;

  update public.projects set organization_id = p_organization_id, client_id = p_client_id where id = p_project_id;
  return jsonb_build_object('removed_members', to_jsonb(v_removed));
end
$$;

revoke all on function
  public.save_project_revision(uuid, integer, json, integer, text, text, text, text, jsonb, integer, json),
  public.get_project_merge_context(uuid, integer),
  public.create_project_checkpoint(uuid, integer, text, text, text, text),
  public.restore_project_version(uuid, uuid, integer, text, text, integer),
  public.create_revision_snapshot(uuid, jsonb, json, text),
  public.get_revision_snapshot(uuid, text),
  public.move_project_atomic(uuid, uuid, uuid)
  from public, anon;
grant execute on function
  public.save_project_revision(uuid, integer, json, integer, text, text, text, text, jsonb, integer, json),
  public.get_project_merge_context(uuid, integer),
  public.create_project_checkpoint(uuid, integer, text, text, text, text),
  public.restore_project_version(uuid, uuid, integer, text, text, integer),
  public.create_revision_snapshot(uuid, jsonb, json, text),
  public.get_revision_snapshot(uuid, text),
  public.move_project_atomic(uuid, uuid, uuid)
  to authenticated, service_role;

-- The file service's questions about project files. It runs them as the caller, so the answers
-- follow the same rights as everything else; it keeps the bytes, the database keeps the facts.

-- A new file of a project for someone who may edit it: the row (not yet served) and its key.
create function private.issue_project_file_upload(p_project_id uuid, p_file_kind text, p_mime_type text,
                                                  p_original_name text, p_size_bytes bigint)
returns table (file_id uuid, object_key text)
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_file_id uuid := gen_random_uuid();
begin
  perform private.require_user();
  perform public.assert_terms_accepted();
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor}');
  if p_file_kind is null or p_file_kind not in ('drawing_source', 'drawing_raster', 'drawing_geometry', 'project_logo') then
    raise exception using errcode = '22023', message = 'Tipo di file non valido.';
  end if;
  insert into public.project_files (id, project_id, file_kind, mime_type, original_name, size_bytes, object_key, created_by)
  values (v_file_id, p_project_id, p_file_kind, left(coalesce(nullif(btrim(p_mime_type), ''), 'application/octet-stream'), 200),
          left(p_original_name, 500), coalesce(p_size_bytes, 0), v_file_id::text, auth.uid());
  return query select v_file_id, v_file_id::text;
end
$$;

-- The file its uploader is about to finalize, while it may still edit the project.
create function private.project_file_to_finalize(p_file_id uuid)
returns table (object_key text, size_bytes bigint, file_kind text, original_name text, mime_type text,
               finalized boolean)
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_file public.project_files;
begin
  perform private.require_user();
  select * into v_file from public.project_files f where f.id = p_file_id and f.created_by = auth.uid();
  if not found then
    raise exception 'NOT_FOUND: File non trovato.';
  end if;
  perform private.require_project_role(v_file.project_id, '{owner,org-admin,editor}');
  return query select v_file.object_key, v_file.size_bytes, v_file.file_kind, v_file.original_name, v_file.mime_type,
                      v_file.finalized_at is not null;
end
$$;

create function private.finalize_project_file(p_file_id uuid, p_size_bytes bigint, p_content_hash text,
                                              p_conversion_status text)
returns void
language plpgsql volatile security definer set search_path = ''
as $$
begin
  perform public.assert_terms_accepted();
  update public.project_files
  set size_bytes = p_size_bytes, content_hash = p_content_hash, conversion_status = p_conversion_status,
      finalized_at = coalesce(finalized_at, now())
  where id = p_file_id and created_by = auth.uid();
end
$$;

-- Where a finalized file lies, for its project's readers; nothing for anyone else.
create function private.project_file_to_download(p_file_id uuid)
returns table (object_key text, mime_type text)
language sql stable security definer set search_path = ''
as $$
  select f.object_key, f.mime_type from public.project_files f
  where f.id = p_file_id and f.finalized_at is not null
    and private.project_access_role(f.project_id, auth.uid()) is not null
$$;

grant execute on function
  private.issue_project_file_upload(uuid, text, text, text, bigint),
  private.project_file_to_finalize(uuid),
  private.finalize_project_file(uuid, bigint, text, text),
  private.project_file_to_download(uuid)
  to authenticated;

-- Presence of an open project ----------------------------------------------------------------------

-- The project a presence topic names, or null for any other topic.
create function private.presence_topic_project(p_topic text) returns uuid
language sql immutable set search_path = ''
as $$
  select case when p_topic ~ '^project-presence:[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$'
              then substr(p_topic, 18)::uuid end
$$;
grant execute on function private.presence_topic_project(text) to authenticated;

-- Readers join, hear and show themselves; only those who may edit announce what they edit.
create policy project_presence_join on realtime.messages for select to authenticated
  using (extension in ('presence', 'broadcast')
         and (select private.project_access_role(private.presence_topic_project(realtime.topic()), auth.uid())) is not null);
create policy project_presence_track on realtime.messages for insert to authenticated
  with check (extension = 'presence'
              and (select private.project_access_role(private.presence_topic_project(realtime.topic()), auth.uid())) is not null);
create policy project_presence_broadcast on realtime.messages for insert to authenticated
  with check (extension = 'broadcast'
              and (select private.project_access_role(private.presence_topic_project(realtime.topic()), auth.uid()))
                  in ('owner', 'org-admin', 'editor'));
