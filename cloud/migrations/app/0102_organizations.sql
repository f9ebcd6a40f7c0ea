-- Organizations: the teams that share projects, clients, standards and templates. Their members
-- with a role each (owner, admin, member), the clients of their address book, the helpers that
-- tell a caller's role, and the procedures that create organizations and add members.
--
-- Triggers of one table and event fire in name order, so their names carry a number: the terms
-- gate (10) answers before any other check.

-- Helpers that policies, procedures and the file service call. The REST API serves the public
-- schema only, so nothing here can be called over it.
create schema if not exists private;
revoke all on schema private from public;
grant usage on schema private to authenticated, service_role;
alter default privileges in schema private revoke execute on functions from public;

-- organizations --------------------------------------------------------------------------------
create table public.organizations (
  id uuid primary key default gen_random_uuid(),
  name text not null,
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now(),
  legal_name text,
  vat_number text,
  tax_code text,
  country text,
  address_line1 text,
  address_line2 text,
  postal_code text,
  city text,
  province_or_region text,
  contact_email text,
  contact_phone text,
  website text,
  pec text,
  logo_asset_id uuid,
  constraint organizations_name_not_blank check (btrim(name) <> '')
);

create table public.organization_members (
  organization_id uuid not null references public.organizations (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  role text not null check (role in ('owner', 'admin', 'member')),
  created_at timestamptz not null default now(),
  primary key (organization_id, user_id)
);
create index organization_members_user_idx on public.organization_members (user_id, organization_id);

-- The caller's role in an organization, or null.
create function private.organization_role(p_organization_id uuid) returns text
language sql stable security definer set search_path = ''
as $$
  select m.role from public.organization_members m
  where m.organization_id = p_organization_id and m.user_id = auth.uid()
$$;

-- True when the caller is an owner or admin of the organization.
create function private.manages_organization(p_organization_id uuid) returns boolean
language sql stable security definer set search_path = ''
as $$
  select coalesce(private.organization_role(p_organization_id) in ('owner', 'admin'), false)
$$;

-- The caller's organizations as one array, so that a policy reads `col = any((select …))`: the
-- array is computed once per statement and the comparison can use an index.
create function private.my_organization_ids() returns uuid[]
language sql stable security definer set search_path = ''
as $$
  select coalesce(array_agg(m.organization_id), '{}')
  from public.organization_members m where m.user_id = auth.uid()
$$;

create function private.my_managed_organization_ids() returns uuid[]
language sql stable security definer set search_path = ''
as $$
  select coalesce(array_agg(m.organization_id), '{}')
  from public.organization_members m where m.user_id = auth.uid() and m.role in ('owner', 'admin')
$$;

grant execute on function private.organization_role(uuid), private.manages_organization(uuid),
  private.my_organization_ids(), private.my_managed_organization_ids()
  to authenticated, service_role;

-- The organization's name is stored trimmed.
create function private.normalize_organization() returns trigger
language plpgsql set search_path = ''
as $$
begin
  new.name := btrim(coalesce(new.name, ''));
  if new.name = '' then
    raise exception using errcode = '23514', message = 'Il nome dell’organizzazione non può essere vuoto.';
  end if;
  return new;
end
$$;

create trigger organizations_10_terms_gate before insert or update or delete on public.organizations
  for each row execute function public.enforce_terms_gate();
create trigger organizations_20_normalize before insert or update on public.organizations
  for each row execute function private.normalize_organization();

alter table public.organizations enable row level security;
revoke all on public.organizations from anon, authenticated;
grant select, delete on public.organizations to authenticated;
grant update (name, legal_name, vat_number, tax_code, country, address_line1, address_line2, postal_code,
              city, province_or_region, contact_email, contact_phone, website, pec, logo_asset_id)
  on public.organizations to authenticated;

create policy organizations_select_member on public.organizations for select to authenticated
  using (id = any ((select private.my_organization_ids())::uuid[]));
create policy organizations_update_manager on public.organizations for update to authenticated
  using (id = any ((select private.my_managed_organization_ids())::uuid[]))
  with check (id = any ((select private.my_managed_organization_ids())::uuid[]));
create policy organizations_delete_owner on public.organizations for delete to authenticated
  using ((select private.organization_role(id)) = 'owner');

-- organization_members -------------------------------------------------------------------------

-- Only an owner grants or takes away the owner role, and the last owner stays. The organization's
-- row is locked first, so concurrent changes of one organization's roles are decided one at a
-- time, each against the roles the previous one left.
create function private.guard_organization_owners() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  v_actor uuid := auth.uid();
  v_result public.organization_members := case when tg_op = 'DELETE' then old else new end;
begin
  perform 1 from public.organizations o where o.id = old.organization_id for update;
  if not found then
    -- The organization itself is being deleted and takes its members along.
    return v_result;
  end if;
  if tg_op = 'UPDATE' and new.role = old.role then
    return v_result;
  end if;
  if old.role <> 'owner' and new.role is distinct from 'owner' then
    return v_result;
  end if;

  -- Maintenance sessions without claims keep the last-owner rule but act for nobody.
  if v_actor is not null and not exists (
    select 1 from public.organization_members m
    where m.organization_id = old.organization_id and m.user_id = v_actor and m.role = 'owner') then
    raise exception 'FORBIDDEN: Solo un proprietario può assegnare o togliere il ruolo di proprietario.';
  end if;
  if old.role = 'owner' and (tg_op = 'DELETE' or new.role <> 'owner') and not exists (
    select 1 from public.organization_members m
    where m.organization_id = old.organization_id and m.role = 'owner' and m.user_id <> old.user_id) then
    raise exception 'CONFLICT: L’organizzazione deve avere sempre almeno un proprietario.';
  end if;
  return v_result;
end
$$;

create trigger organization_members_10_terms_gate before insert or update or delete on public.organization_members
  for each row execute function public.enforce_terms_gate();
create trigger organization_members_20_guard_owners before update or delete on public.organization_members
  for each row execute function private.guard_organization_owners();

alter table public.organization_members enable row level security;
revoke all on public.organization_members from anon, authenticated;
grant select, delete on public.organization_members to authenticated;
grant update (role) on public.organization_members to authenticated;

-- One's own memberships need no look-up of one's organizations (the client reads them on every list).
create policy organization_members_select_own on public.organization_members for select to authenticated
  using (user_id = (select auth.uid()));
create policy organization_members_select_member on public.organization_members for select to authenticated
  using (organization_id = any ((select private.my_organization_ids())::uuid[]));
create policy organization_members_update_manager on public.organization_members for update to authenticated
  using (organization_id = any ((select private.my_managed_organization_ids())::uuid[]))
  with check (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));
create policy organization_members_delete_manager on public.organization_members for delete to authenticated
  using (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));

-- clients --------------------------------------------------------------------------------------
create table public.clients (
  id uuid primary key default gen_random_uuid(),
  organization_id uuid not null references public.organizations (id) on delete cascade,
  display_name text not null,
  legal_name text,
  logo_asset_id uuid,
  vat_number text,
  tax_code text,
  address_line1 text,
  address_line2 text,
  postal_code text,
  city text,
  province_or_region text,
  country text,
  email text,
  phone text,
  website text,
  contact_name text,
  contact_email text,
  contact_phone text,
  notes text,
  archived_at timestamptz,
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  constraint clients_display_name_not_blank check (btrim(display_name) <> ''),
  -- Lets a project refer to a client together with the organization it must belong to.
  unique (organization_id, id)
);
create index clients_organization_idx on public.clients (organization_id, display_name);

-- The name is stored trimmed; the creator comes from the login; the server keeps the times.
create function private.stamp_client() returns trigger
language plpgsql set search_path = ''
as $$
begin
  new.display_name := btrim(coalesce(new.display_name, ''));
  if new.display_name = '' then
    raise exception using errcode = '23514', message = 'Il nome del cliente non può essere vuoto.';
  end if;
  if tg_op = 'INSERT' then
    new.created_by := auth.uid();
    new.created_at := now();
  else
    new.organization_id := old.organization_id;
    new.created_by := old.created_by;
    new.created_at := old.created_at;
  end if;
  new.updated_at := now();
  return new;
end
$$;

create trigger clients_10_terms_gate before insert or update or delete on public.clients
  for each row execute function public.enforce_terms_gate();
create trigger clients_20_stamp before insert or update on public.clients
  for each row execute function private.stamp_client();

alter table public.clients enable row level security;
revoke all on public.clients from anon, authenticated;
grant select on public.clients to authenticated;
grant insert (organization_id, display_name, legal_name, logo_asset_id, vat_number, tax_code, address_line1,
              address_line2, postal_code, city, province_or_region, country, email, phone, website, contact_name,
              contact_email, contact_phone, notes, archived_at)
  on public.clients to authenticated;
grant update (display_name, legal_name, logo_asset_id, vat_number, tax_code, address_line1, address_line2,
              postal_code, city, province_or_region, country, email, phone, website, contact_name, contact_email,
              contact_phone, notes, archived_at)
  on public.clients to authenticated;

create policy clients_select_member on public.clients for select to authenticated
  using (organization_id = any ((select private.my_organization_ids())::uuid[]));
create policy clients_insert_manager on public.clients for insert to authenticated
  with check (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));
create policy clients_update_manager on public.clients for update to authenticated
  using (organization_id = any ((select private.my_managed_organization_ids())::uuid[]))
  with check (organization_id = any ((select private.my_managed_organization_ids())::uuid[]));

-- Procedures -----------------------------------------------------------------------------------

-- Every procedure that acts for a user starts here: signed in, and the terms in force accepted.
create function private.require_user() returns uuid
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_user_id uuid := auth.uid();
begin
  if v_user_id is null then
    raise exception 'AUTH: Accedi per continuare.';
  end if;
  return v_user_id;
end
$$;
grant execute on function private.require_user() to authenticated, service_role;

-- A new organization with the caller as its owner, in one transaction.
create function public.create_organization(p_name text)
returns table (id uuid, name text, created_by uuid, created_at timestamptz)
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_organization public.organizations;
begin
  perform public.assert_terms_accepted();
  insert into public.organizations (name, created_by) values (p_name, v_user_id)
  returning * into v_organization;
  insert into public.organization_members (organization_id, user_id, role)
  values (v_organization.id, v_user_id, 'owner');
  return query select v_organization.id, v_organization.name, v_organization.created_by, v_organization.created_at;
end
$$;
revoke all on function public.create_organization(text) from public, anon;
grant execute on function public.create_organization(text) to authenticated, service_role;

-- The members with their e-mail addresses, for the organization's members only. The order is
-- total, so a list read in pages neither repeats nor skips anyone.
create function public.list_organization_members(p_org_id uuid)
returns table (user_id uuid, email text, role text, created_at timestamptz)
language plpgsql stable security definer set search_path = ''
as $$
begin
  perform private.require_user();
  if private.organization_role(p_org_id) is null then
    raise exception 'NOT_FOUND: Organizzazione non trovata (o non hai i permessi).';
  end if;
  return query
    select m.user_id, u.email::text, m.role, m.created_at
    from public.organization_members m
    join auth.users u on u.id = m.user_id
    where m.organization_id = p_org_id
    order by m.created_at, m.user_id;
end
$$;
revoke all on function public.list_organization_members(uuid) from public, anon;
grant execute on function public.list_organization_members(uuid) to authenticated, service_role;

-- Adds a person who already has an account. Someone who is a member already keeps the role they
-- have, and the answer is that membership.
create function public.add_existing_org_member_by_email(p_org_id uuid, p_email text, p_role text)
returns table (member_user_id uuid, member_role text)
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_member_id uuid;
begin
  perform private.require_user();
  perform public.assert_terms_accepted();
  if private.organization_role(p_org_id) is null then
    raise exception 'NOT_FOUND: Organizzazione non trovata (o non hai i permessi).';
  end if;
  if not private.manages_organization(p_org_id) then
    raise exception 'FORBIDDEN: Solo proprietari e amministratori possono aggiungere membri.';
  end if;
  if p_role is null or p_role not in ('member', 'admin') then
    raise exception using errcode = '22023', message = 'Ruolo non valido: scegli Membro o Amministratore.';
  end if;

  select u.id into v_member_id from auth.users u
  where lower(u.email) = lower(btrim(coalesce(p_email, ''))) and u.deleted_at is null;
  if v_member_id is null then
    raise exception 'NOT_FOUND: Nessun account registrato con questa email.';
  end if;

  insert into public.organization_members (organization_id, user_id, role)
  values (p_org_id, v_member_id, p_role)
  on conflict on constraint organization_members_pkey do nothing;
  return query
    select m.user_id, m.role from public.organization_members m
    where m.organization_id = p_org_id and m.user_id = v_member_id;
end
$$;
revoke all on function public.add_existing_org_member_by_email(uuid, text, text) from public, anon;
grant execute on function public.add_existing_org_member_by_email(uuid, text, text) to authenticated, service_role;
