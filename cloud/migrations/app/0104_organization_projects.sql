-- What organizations and their projects mean to each other: an organization with projects is
-- not deleted, leaving an organization ends one's shares of its projects, a project's owner keeps
-- seeing its organization and client; the project member list; the organization's project
-- standards and templates; and the brand logos of organizations and clients.

-- An organization is deleted only once it has no projects: deleting it must not take its members'
-- work along.
create function private.keep_organizations_with_projects() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if exists (select 1 from public.projects p where p.organization_id = old.id) then
    raise exception 'CONFLICT: L’organizzazione ha ancora dei progetti: spostali o eliminali prima di eliminarla.';
  end if;
  return old;
end
$$;
create trigger organizations_30_keep_with_projects before delete on public.organizations
  for each row execute function private.keep_organizations_with_projects();

-- Whoever leaves an organization leaves the shares of its projects too.
create function private.end_shares_of_former_member() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  delete from public.project_members s
  using public.projects p
  where p.id = s.project_id and p.organization_id = old.organization_id and s.user_id = old.user_id;
  return null;
end
$$;
create trigger organization_members_40_end_shares after delete on public.organization_members
  for each row execute function private.end_shares_of_former_member();

-- A project's owner who left its organization still sees the organization and the client the
-- project names.
create function private.my_project_organization_ids() returns uuid[]
language sql stable security definer set search_path = ''
as $$
  select coalesce(array_agg(distinct p.organization_id), '{}')
  from public.projects p where p.owner_id = auth.uid() and p.organization_id is not null
$$;

create function private.my_project_client_ids() returns uuid[]
language sql stable security definer set search_path = ''
as $$
  select coalesce(array_agg(distinct p.client_id), '{}')
  from public.projects p where p.owner_id = auth.uid() and p.client_id is not null
$$;
grant execute on function private.my_project_organization_ids(), private.my_project_client_ids()
  to authenticated, service_role;

create policy organizations_select_project_owner on public.organizations for select to authenticated
  using (id = any ((select private.my_project_organization_ids())::uuid[]));
create policy clients_select_project_owner on public.clients for select to authenticated
  using (id = any ((select private.my_project_client_ids())::uuid[]));

-- The people a project is shared with, for its readers.
create function public.list_project_members(p_project_id uuid)
returns table (user_id uuid, email text, role text, created_at timestamptz)
language plpgsql stable security definer set search_path = ''
as $$
begin
  perform private.require_project_role(p_project_id, '{owner,org-admin,editor,viewer,technician}');
  return query
    select s.user_id, u.email::text, s.role, s.created_at
    from public.project_members s
    join auth.users u on u.id = s.user_id
    where s.project_id = p_project_id
    order by s.created_at, s.user_id;
end
$$;
revoke all on function public.list_project_members(uuid) from public, anon;
grant execute on function public.list_project_members(uuid) to authenticated, service_role;

-- organization_project_templates ---------------------------------------------------------------
create table public.organization_project_templates (
  id uuid primary key default gen_random_uuid(),
  organization_id uuid not null references public.organizations (id) on delete cascade,
  name text not null,
  description text,
  size_bytes bigint not null default 0,
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  template jsonb not null check (jsonb_typeof(template) = 'object'),
  unique (organization_id, id)
);
create index organization_project_templates_organization_idx
  on public.organization_project_templates (organization_id, name);

-- Templates are as large as projects may be; their size is the server's measure of the stored JSON.
create function private.stamp_template() returns trigger
language plpgsql set search_path = ''
as $$
begin
  if private.json_longer_than(new.template, private.cloud_bundle_limit()) then
    raise exception 'TOO_LARGE: Il modello supera il limite di 50 MB del cloud.';
  end if;
  new.size_bytes := octet_length(new.template::text);
  new.created_by := auth.uid();
  new.created_at := now();
  new.updated_at := now();
  return new;
end
$$;

create trigger organization_project_templates_10_terms_gate before insert or delete
  on public.organization_project_templates
  for each row execute function public.enforce_terms_gate();
create trigger organization_project_templates_20_stamp before insert on public.organization_project_templates
  for each row execute function private.stamp_template();

alter table public.organization_project_templates enable row level security;
revoke all on public.organization_project_templates from anon, authenticated;
grant select, delete on public.organization_project_templates to authenticated;
grant insert (organization_id, name, description, template) on public.organization_project_templates to authenticated;

create policy organization_project_templates_select_member on public.organization_project_templates
  for select to authenticated
  using (organization_id = any ((select private.my_organization_ids())::uuid[]));
create policy organization_project_templates_insert_manager on public.organization_project_templates
  for insert to authenticated
  with check (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));
create policy organization_project_templates_delete_manager on public.organization_project_templates
  for delete to authenticated
  using (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));

-- organization_standards -----------------------------------------------------------------------
create table public.organization_standards (
  organization_id uuid primary key references public.organizations (id) on delete cascade,
  defaults jsonb not null default '{}' check (jsonb_typeof(defaults) = 'object'),
  default_template_id uuid,
  updated_at timestamptz not null default now(),
  -- The default template is one of the organization's own; deleting it leaves no default.
  constraint organization_standards_default_template foreign key (organization_id, default_template_id)
    references public.organization_project_templates (organization_id, id) on delete set null (default_template_id)
);

create function private.stamp_standards() returns trigger
language plpgsql set search_path = ''
as $$
begin
  new.updated_at := now();
  return new;
end
$$;

create trigger organization_standards_10_terms_gate before insert or update or delete on public.organization_standards
  for each row execute function public.enforce_terms_gate();
create trigger organization_standards_20_stamp before insert or update on public.organization_standards
  for each row execute function private.stamp_standards();

alter table public.organization_standards enable row level security;
revoke all on public.organization_standards from anon, authenticated;
grant select on public.organization_standards to authenticated;
grant insert (organization_id, defaults, default_template_id) on public.organization_standards to authenticated;
grant update (defaults, default_template_id) on public.organization_standards to authenticated;

create policy organization_standards_select_member on public.organization_standards for select to authenticated
  using (organization_id = any ((select private.my_organization_ids())::uuid[]));
create policy organization_standards_insert_manager on public.organization_standards for insert to authenticated
  with check (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));
create policy organization_standards_update_manager on public.organization_standards for update to authenticated
  using (organization_id = any ((select private.my_managed_organization_ids())::uuid[]))
  with check (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));

-- Brand logos ------------------------------------------------------------------------------------

-- Logos kept by the file service, each owned by one organization (a client's logo by the client's
-- organization). Only the file service's questions below read or write them.
create table public.brand_assets (
  id uuid primary key default gen_random_uuid(),
  organization_id uuid not null references public.organizations (id) on delete cascade,
  client_id uuid references public.clients (id) on delete cascade,
  mime_type text not null check (mime_type in ('image/png', 'image/jpeg')),
  size_bytes bigint,
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now(),
  finalized_at timestamptz
);
alter table public.brand_assets enable row level security;
revoke all on public.brand_assets from anon, authenticated;

-- A new logo for `org:<id>` (a manager of that organization) or `client:<id>` (a manager of the
-- client's organization). The id is the server's; so is the object's key.
create function private.issue_brand_upload(p_scope_key text, p_mime_type text)
returns table (asset_id uuid, object_key text)
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_scope text := lower(coalesce(p_scope_key, ''));
  v_uuid text := '[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}';
  v_organization_id uuid;
  v_client_id uuid;
  v_asset_id uuid := gen_random_uuid();
begin
  perform private.require_user();
  perform public.assert_terms_accepted();
  if v_scope ~ ('^org:' || v_uuid || '$') then
    v_organization_id := substr(v_scope, 5)::uuid;
    if private.organization_role(v_organization_id) is null then
      raise exception 'NOT_FOUND: Organizzazione non trovata (o non hai i permessi).';
    end if;
  elsif v_scope ~ ('^client:' || v_uuid || '$') then
    v_client_id := substr(v_scope, 8)::uuid;
    select c.organization_id into v_organization_id from public.clients c where c.id = v_client_id;
    if v_organization_id is null or private.organization_role(v_organization_id) is null then
      raise exception 'NOT_FOUND: Cliente non trovato (o non hai i permessi).';
    end if;
  else
    raise exception using errcode = '22023', message = 'Destinazione del logo non valida.';
  end if;
  if not private.manages_organization(v_organization_id) then
    raise exception 'FORBIDDEN: Solo proprietari e amministratori possono cambiare i loghi.';
  end if;
  insert into public.brand_assets (id, organization_id, client_id, mime_type, created_by)
  values (v_asset_id, v_organization_id, v_client_id, p_mime_type, auth.uid());
  return query select v_asset_id, v_asset_id::text;
end
$$;

-- The logo its uploader is about to finalize.
create function private.brand_asset_to_finalize(p_asset_id uuid)
returns table (object_key text, mime_type text, finalized boolean)
language plpgsql stable security definer set search_path = ''
as $$
begin
  perform private.require_user();
  return query
    select a.id::text, a.mime_type, a.finalized_at is not null from public.brand_assets a
    where a.id = p_asset_id and a.created_by = auth.uid();
  if not found then
    raise exception 'NOT_FOUND: Logo non trovato.';
  end if;
end
$$;

create function private.finalize_brand_asset(p_asset_id uuid, p_size_bytes bigint) returns void
language plpgsql volatile security definer set search_path = ''
as $$
begin
  perform public.assert_terms_accepted();
  update public.brand_assets set size_bytes = p_size_bytes, finalized_at = coalesce(finalized_at, now())
  where id = p_asset_id and created_by = auth.uid();
end
$$;

-- A logo whose content was refused is not kept.
create function private.discard_brand_asset(p_asset_id uuid) returns void
language sql volatile security definer set search_path = ''
as $$
  delete from public.brand_assets where id = p_asset_id and created_by = auth.uid() and finalized_at is null
$$;

-- Where a finalized logo lies, for the members of its organization and the readers of that
-- organization's projects; nothing for anyone else.
create function private.brand_asset_to_download(p_asset_id uuid)
returns table (object_key text, mime_type text)
language sql stable security definer set search_path = ''
as $$
  select a.id::text, a.mime_type from public.brand_assets a
  where a.id = p_asset_id and a.finalized_at is not null
    and (private.organization_role(a.organization_id) is not null
         or exists (select 1 from private.accessible_projects(auth.uid()) r
                    join public.projects p on p.id = r.project_id
                    where p.organization_id = a.organization_id))
$$;

grant execute on function
  private.issue_brand_upload(text, text),
  private.brand_asset_to_finalize(uuid),
  private.finalize_brand_asset(uuid, bigint),
  private.discard_brand_asset(uuid),
  private.brand_asset_to_download(uuid)
  to authenticated;
