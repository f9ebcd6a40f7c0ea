-- The device library: the entries of a personal library (scope `acct:<user id>`) or of an
-- organization's (scope `org:<organization id>`), the tombstones their deletions leave, the
-- procedure that re-creates a deleted entry on purpose, and the registry of the product images
-- the file service keeps for each library.
--
-- An entry's `updated_at` is its optimistic-concurrency token: clients update and delete a row
-- only where it still equals the token they last read, so the server alone sets it, strictly
-- increasing per key.

-- The terms gate -----------------------------------------------------------------------------------

-- The gate runs for every row a user writes, so its two look-ups move to PL/pgSQL, which keeps
-- their query plans between calls (as SQL functions they cost several times more on each row).
-- What they answer is unchanged.
create or replace function public.current_terms_version()
returns public.terms_versions
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_terms public.terms_versions;
begin
  select t.* into v_terms from public.terms_versions t
  where t.document = 'terms' and t.published_at <= now()
  order by t.published_at desc, t.id desc
  limit 1;
  return v_terms;
end
$$;

create or replace function public.has_accepted_current_terms()
returns boolean
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_terms public.terms_versions := public.current_terms_version();
begin
  return v_terms.id is null or exists (
    select 1 from public.legal_acceptances a
    where a.user_id = auth.uid() and a.document = v_terms.document
      and a.version = v_terms.version and a.content_sha256 = v_terms.content_sha256);
end
$$;

-- Rights ----------------------------------------------------------------------------------------

-- The library scopes the caller reaches: their own account's, and those of every organization
-- they belong to. Policies compare with this array, which is computed once per statement.
-- The helpers are PL/pgSQL, whose plans are kept between calls: row triggers call them per row.
create function private.my_library_scopes() returns text[]
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_user_id uuid := auth.uid();
begin
  if v_user_id is null then
    return '{}';
  end if;
  return array['acct:' || v_user_id::text] ||
    array(select 'org:' || m.organization_id::text from public.organization_members m where m.user_id = v_user_id);
end
$$;

-- A malformed or unknown scope reaches nothing: the array above holds well-formed scopes only.
create function private.can_read_library_scope(p_scope_key text) returns boolean
language plpgsql stable security definer set search_path = ''
as $$
begin
  return coalesce(p_scope_key = any (private.my_library_scopes()), false);
end
$$;

-- Every member of an organization writes its library: the write right is the read right.
create function private.can_write_library_scope(p_scope_key text) returns boolean
language plpgsql stable security definer set search_path = ''
as $$
begin
  return private.can_read_library_scope(p_scope_key);
end
$$;

-- True for a session that acts for no API user: maintenance, migrations, the service key.
create function private.is_maintenance_session() returns boolean
language plpgsql stable set search_path = ''
as $$
begin
  return coalesce(auth.role(), 'service_role') = 'service_role';
end
$$;

grant execute on function private.my_library_scopes(), private.can_read_library_scope(text),
  private.can_write_library_scope(text), private.is_maintenance_session()
  to authenticated, service_role;

-- The file service's own role. It alone writes the image registry; the service takes it on,
-- inside a caller's transaction and with the caller's claims, only to register what it stored.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'quorl_file_service') then
    create role quorl_file_service nologin noinherit;
  end if;
end
$$;
grant quorl_file_service to authenticator;
grant usage on schema private to quorl_file_service;

-- library_image_assets --------------------------------------------------------------------------

-- One row per product image of a library. A copy into another library is a row of its own that
-- names the same stored bytes. Clients never read or write it directly.
create table public.library_image_assets (
  asset_id uuid primary key,
  scope_key text not null
    check (scope_key ~ '^(acct|org):[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'),
  mime_type text not null check (mime_type in ('image/png', 'image/jpeg')),
  width_px integer not null check (width_px > 0),
  height_px integer not null check (height_px > 0),
  size_bytes bigint not null check (size_bytes > 0),
  sha256 text not null check (sha256 ~ '^[0-9a-f]{64}$'),
  object_key text not null,
  copied_from uuid references public.library_image_assets (asset_id),
  created_by uuid references auth.users (id) on delete set null,
  created_at timestamptz not null default now()
);
create index library_image_assets_scope_idx on public.library_image_assets (scope_key, asset_id);
-- The hourly upload limit counts a user's own uploads (copies aside) into one library.
create index library_image_assets_uploads_idx on public.library_image_assets (created_by, scope_key, created_at)
  where copied_from is null;

alter table public.library_image_assets enable row level security;
revoke all on public.library_image_assets from anon, authenticated;

-- How many images the caller uploaded into the library during the last hour.
create function private.library_image_uploads_last_hour(p_scope_key text) returns integer
language sql stable security definer set search_path = ''
as $$
  select count(*)::integer from public.library_image_assets a
  where a.created_by = auth.uid() and a.scope_key = p_scope_key and a.copied_from is null
    and a.created_at > now() - interval '1 hour'
$$;

-- Registers stored bytes as a new image of the library, for a caller who may write it. Null when
-- the caller already reached the hourly limit: uploads of one user into one library are counted
-- one at a time, so concurrent ones cannot slip past it together.
create function private.register_library_image(p_asset_id uuid, p_scope_key text, p_mime_type text,
  p_width_px integer, p_height_px integer, p_size_bytes bigint, p_sha256 text, p_hourly_limit integer)
returns uuid
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
begin
  perform public.assert_terms_accepted();
  if not private.can_write_library_scope(p_scope_key) then
    raise exception using errcode = '42501', message = 'Non hai i permessi per questa operazione.';
  end if;
  perform pg_advisory_xact_lock(hashtextextended('library-image-uploads:' || v_user_id::text || ':' || p_scope_key, 0));
  if private.library_image_uploads_last_hour(p_scope_key) >= p_hourly_limit then
    return null;
  end if;
  insert into public.library_image_assets
    (asset_id, scope_key, mime_type, width_px, height_px, size_bytes, sha256, object_key, created_by)
  values (p_asset_id, p_scope_key, p_mime_type, p_width_px, p_height_px, p_size_bytes, p_sha256, p_asset_id::text, v_user_id);
  return p_asset_id;
end
$$;

-- A new image of the destination library on the bytes of an image the caller may read. An image
-- the caller may not read answers like one that does not exist.
create function private.copy_library_image(p_asset_id uuid, p_dest_scope_key text) returns uuid
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := private.require_user();
  v_source public.library_image_assets;
  v_copy_id uuid := gen_random_uuid();
begin
  perform public.assert_terms_accepted();
  select * into v_source from public.library_image_assets a where a.asset_id = p_asset_id;
  if v_source.asset_id is null or not private.can_read_library_scope(v_source.scope_key) then
    raise exception 'NOT_FOUND: Immagine non trovata.';
  end if;
  if not private.can_write_library_scope(p_dest_scope_key) then
    raise exception using errcode = '42501', message = 'Non hai i permessi per questa operazione.';
  end if;
  insert into public.library_image_assets
    (asset_id, scope_key, mime_type, width_px, height_px, size_bytes, sha256, object_key, copied_from, created_by)
  values (v_copy_id, p_dest_scope_key, v_source.mime_type, v_source.width_px, v_source.height_px,
          v_source.size_bytes, v_source.sha256, v_source.object_key, v_source.asset_id, v_user_id);
  return v_copy_id;
end
$$;

-- Where an image's bytes lie and their type, for a reader of its library; nothing for anyone else.
create function private.library_image_to_download(p_asset_id uuid)
returns table (object_key text, mime_type text)
language sql stable security definer set search_path = ''
as $$
  select a.object_key, a.mime_type from public.library_image_assets a
  where a.asset_id = p_asset_id and private.can_read_library_scope(a.scope_key)
$$;

grant execute on function private.library_image_uploads_last_hour(text), private.library_image_to_download(uuid)
  to authenticated;
-- Functions are executable by everyone unless revoked one by one (a schema's default privileges
-- cannot take that away).
revoke all on function private.register_library_image(uuid, text, text, integer, integer, bigint, text, integer),
  private.copy_library_image(uuid, text)
  from public;
grant execute on function private.register_library_image(uuid, text, text, integer, integer, bigint, text, integer),
  private.copy_library_image(uuid, text)
  to quorl_file_service;

-- device_library_entries ------------------------------------------------------------------------
create table public.device_library_entries (
  id bigint generated always as identity primary key,
  scope_key text not null,
  entry_kind text not null,
  entry_id text not null,
  data jsonb not null,
  created_by uuid references auth.users (id) on delete set null,
  updated_at timestamptz not null default clock_timestamp(),
  constraint device_library_entries_scope check (scope_key ~ '^(acct|org):[0-9a-f-]{36}$'),
  constraint device_library_entries_kind check (entry_kind in ('custom_device', 'device_type_override',
    'port_type_override', 'rack_accessory_type_override', 'device_type_history')),
  constraint device_library_entries_entry_id check (entry_id <> '' and entry_id <> '__proto__'),
  constraint device_library_entries_data check (jsonb_typeof(data) = 'object'),
  constraint device_library_entries_key unique (scope_key, entry_kind, entry_id)
);

create table public.device_library_tombstones (
  id bigint generated always as identity primary key,
  scope_key text not null,
  entry_kind text not null,
  entry_id text not null,
  deleted_data jsonb not null,
  deleted_by uuid references auth.users (id) on delete set null,
  deleted_at timestamptz not null
);
-- Clients list tombstones in key order a page at a time; the id keeps rows of one key in a
-- steady order between pages.
create index device_library_tombstones_key_idx on public.device_library_tombstones (scope_key, entry_kind, entry_id, id);

-- Each photo an entry names (`images.front`, `images.rear`, also inside `snapshot`) must be an
-- image of this very library: a type never shows another library's photo.
create function private.library_image_refs_valid(p_scope_key text, p_data jsonb) returns boolean
language plpgsql stable security definer set search_path = ''
as $$
declare
  v_ref jsonb;
begin
  foreach v_ref in array array[p_data #> '{images,front,assetId}', p_data #> '{images,rear,assetId}',
                               p_data #> '{snapshot,images,front,assetId}', p_data #> '{snapshot,images,rear,assetId}'] loop
    continue when v_ref is null or v_ref = 'null'::jsonb;
    if jsonb_typeof(v_ref) <> 'string'
       or (v_ref #>> '{}') !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
       or not exists (select 1 from public.library_image_assets a
                      where a.asset_id = (v_ref #>> '{}')::uuid and a.scope_key = p_scope_key) then
      return false;
    end if;
  end loop;
  return true;
end
$$;

-- The right to write answers before anything else, so that a caller without it learns nothing of
-- what the library holds (not even whether the terms gate would let them through). Updates and
-- deletes reach only the rows the write policies let through, before any trigger runs.
create function private.check_library_write_right() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  if not private.is_maintenance_session() and not private.can_write_library_scope(new.scope_key) then
    raise exception using errcode = '42501', message = 'Non hai i permessi per scrivere in questa libreria.';
  end if;
  return new;
end
$$;

-- The rules of an entry's content, after the terms gate. One trigger function rather than one per
-- rule: they run for every row written, and each trigger call costs as much as a rule does.
create function private.guard_library_entry() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  v_previous timestamptz;
begin
  if tg_op = 'INSERT' then
    new.created_by := auth.uid();
    select max(t.deleted_at) into v_previous from public.device_library_tombstones t
    where t.scope_key = new.scope_key and t.entry_kind = new.entry_kind and t.entry_id = new.entry_id;
    -- A deleted entry does not come back through a plain insert (another device's stale copy
    -- would otherwise undo the deletion); re-creating it is the procedure below, which names the key.
    if v_previous is not null and current_setting('quorl.recreating_library_entry', true) is distinct from
         jsonb_build_array(new.scope_key, new.entry_kind, new.entry_id)::text then
      raise exception 'device_library_resurrection_refused: questa voce della libreria è stata eliminata; ricreala esplicitamente.';
    end if;
  else
    -- An entry keeps its address and its author.
    new.scope_key := old.scope_key;
    new.entry_kind := old.entry_kind;
    new.entry_id := old.entry_id;
    new.created_by := old.created_by;
    v_previous := old.updated_at;
  end if;
  -- The author comes from the login and the token from the server's clock, whatever the client
  -- sent: strictly later than the key's previous token (its last row or deletion), even when the
  -- clock steps back, so that no token is handed out twice for a key.
  new.updated_at := greatest(clock_timestamp(), v_previous + interval '1 microsecond');

  if (new.data ? 'images' or new.data ? 'snapshot') and not private.library_image_refs_valid(new.scope_key, new.data) then
    raise exception 'library_image_ref_invalid: una foto del prodotto non appartiene a questa libreria.';
  end if;
  return new;
end
$$;

-- Every deletion leaves a tombstone with the data it removed.
create function private.record_library_tombstone() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  insert into public.device_library_tombstones (scope_key, entry_kind, entry_id, deleted_data, deleted_by, deleted_at)
  values (old.scope_key, old.entry_kind, old.entry_id, old.data, auth.uid(),
          greatest(clock_timestamp(), old.updated_at + interval '1 microsecond'));
  return null;
end
$$;

-- Triggers of one event fire in name order: the write right, the terms gate, then the rules.
create trigger device_library_entries_10_write_right before insert on public.device_library_entries
  for each row execute function private.check_library_write_right();
create trigger device_library_entries_20_terms_gate before insert or update or delete on public.device_library_entries
  for each row execute function public.enforce_terms_gate();
create trigger device_library_entries_30_guard before insert or update on public.device_library_entries
  for each row execute function private.guard_library_entry();
create trigger device_library_entries_50_tombstone after delete on public.device_library_entries
  for each row execute function private.record_library_tombstone();

alter table public.device_library_entries enable row level security;
revoke all on public.device_library_entries from anon, authenticated;
grant select, delete on public.device_library_entries to authenticated;
-- The client sends `created_by` and `updated_at` too; the stamp above replaces both.
grant insert (scope_key, entry_kind, entry_id, data, created_by, updated_at) on public.device_library_entries to authenticated;
grant update (data, updated_at) on public.device_library_entries to authenticated;

-- One's own library needs no look-up of one's organizations: for it the array is never computed.
create policy device_library_entries_select on public.device_library_entries for select to authenticated
  using (scope_key = 'acct:' || (select auth.uid())::text or scope_key = any ((select private.my_library_scopes())::text[]));
create policy device_library_entries_insert on public.device_library_entries for insert to authenticated
  with check (scope_key = 'acct:' || (select auth.uid())::text or scope_key = any ((select private.my_library_scopes())::text[]));
create policy device_library_entries_update on public.device_library_entries for update to authenticated
  using (scope_key = 'acct:' || (select auth.uid())::text or scope_key = any ((select private.my_library_scopes())::text[]))
  with check (scope_key = 'acct:' || (select auth.uid())::text or scope_key = any ((select private.my_library_scopes())::text[]));
create policy device_library_entries_delete on public.device_library_entries for delete to authenticated
  using (scope_key = 'acct:' || (select auth.uid())::text or scope_key = any ((select private.my_library_scopes())::text[]));

alter table public.device_library_tombstones enable row level security;
revoke all on public.device_library_tombstones from anon, authenticated;
grant select on public.device_library_tombstones to authenticated;
create policy device_library_tombstones_select on public.device_library_tombstones for select to authenticated
  using (scope_key = 'acct:' || (select auth.uid())::text or scope_key = any ((select private.my_library_scopes())::text[]));

-- Re-creates an entry whose key was deleted, when the user chose to bring it back. It passes the
-- resurrection refusal only: every other rule of a write holds, and the tombstones stay, as they
-- still tell the deleted versions apart. The answer is the new token; a live row of the key is a
-- duplicate (23505).
create function public.recreate_device_library_entry(p_scope_key text, p_entry_kind text, p_entry_id text, p_data jsonb)
returns timestamptz
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_token timestamptz;
begin
  perform private.require_user();
  perform public.assert_terms_accepted();
  if not private.can_write_library_scope(p_scope_key) then
    raise exception using errcode = '42501', message = 'Non hai i permessi per scrivere in questa libreria.';
  end if;
  perform set_config('quorl.recreating_library_entry', jsonb_build_array(p_scope_key, p_entry_kind, p_entry_id)::text, true);
  insert into public.device_library_entries (scope_key, entry_kind, entry_id, data)
  values (p_scope_key, p_entry_kind, p_entry_id, p_data)
  returning updated_at into v_token;
  perform set_config('quorl.recreating_library_entry', '', true);
  return v_token;
end
$$;
revoke all on function public.recreate_device_library_entry(text, text, text, jsonb) from public, anon;
grant execute on function public.recreate_device_library_entry(text, text, text, jsonb) to authenticated, service_role;
