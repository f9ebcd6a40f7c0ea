-- Terms of use: the published versions, each user's acceptances, the two procedures the client
-- calls, the acceptance recorded at sign-up, and the gate that later write paths call.

create table public.terms_versions (
  id bigint generated always as identity primary key,
  document text not null default 'terms' check (document in ('terms')),
  version text not null check (btrim(version) <> ''),
  content_sha256 text not null check (content_sha256 ~ '^[0-9a-f]{64}$'),
  published_at timestamptz not null default now(),
  unique (document, version)
);

-- Only the procedures below read it; nobody writes it through the API.
alter table public.terms_versions enable row level security;
revoke all on public.terms_versions from anon, authenticated;

create table public.legal_acceptances (
  id bigint generated always as identity primary key,
  user_id uuid not null references auth.users (id) on delete cascade,
  document text not null check (document in ('terms')),
  version text not null,
  content_sha256 text not null check (content_sha256 ~ '^[0-9a-f]{64}$'),
  accepted_at timestamptz not null default now(),
  source text not null check (source in ('signup', 'gate')),
  unique (user_id, document, version)
);
create index legal_acceptances_user_idx on public.legal_acceptances (user_id, accepted_at desc);

alter table public.legal_acceptances enable row level security;
revoke all on public.legal_acceptances from anon, authenticated;
grant select on public.legal_acceptances to authenticated;

create policy legal_acceptances_select_own on public.legal_acceptances
  for select to authenticated
  using (user_id = (select auth.uid()));

-- The terms in force: the latest published version.
create or replace function public.current_terms_version()
returns public.terms_versions
language sql stable security definer set search_path = ''
as $$
  select t.* from public.terms_versions t
  where t.document = 'terms' and t.published_at <= now()
  order by t.published_at desc, t.id desc
  limit 1
$$;
revoke all on function public.current_terms_version() from public, anon, authenticated;

create or replace function public.get_current_terms()
returns table (version text, content_sha256 text, published_at timestamptz)
language sql stable security definer set search_path = ''
as $$
  select t.version, t.content_sha256, t.published_at
  from public.current_terms_version() t
  where t.id is not null
$$;
revoke all on function public.get_current_terms() from public;
grant execute on function public.get_current_terms() to anon, authenticated, service_role;

create or replace function public.accept_current_terms(p_version text, p_content_sha256 text)
returns table (document text, version text, accepted_at timestamptz)
language plpgsql volatile security definer set search_path = ''
as $$
declare
  v_user_id uuid := auth.uid();
  v_terms public.terms_versions := public.current_terms_version();
begin
  if v_user_id is null then
    raise exception 'AUTH: Accedi per accettare le Condizioni d’uso.';
  end if;
  if v_terms.id is null then
    raise exception 'CONFLICT: Non ci sono Condizioni d’uso da accettare.';
  end if;
  if p_version is distinct from v_terms.version or p_content_sha256 is distinct from v_terms.content_sha256 then
    raise exception 'CONFLICT: Le Condizioni d’uso sono cambiate nel frattempo: rileggile e accetta la versione aggiornata.';
  end if;

  insert into public.legal_acceptances (user_id, document, version, content_sha256, source)
  values (v_user_id, v_terms.document, v_terms.version, v_terms.content_sha256, 'gate')
  on conflict on constraint legal_acceptances_user_id_document_version_key do nothing;

  return query
    select a.document, a.version, a.accepted_at
    from public.legal_acceptances a
    where a.user_id = v_user_id and a.document = v_terms.document and a.version = v_terms.version;
end
$$;
revoke all on function public.accept_current_terms(text, text) from public, anon;
grant execute on function public.accept_current_terms(text, text) to authenticated, service_role;

-- True when no terms are published or the caller accepted the ones in force.
create or replace function public.has_accepted_current_terms()
returns boolean
language sql stable security definer set search_path = ''
as $$
  select t.id is null or exists (
    select 1 from public.legal_acceptances a
    where a.user_id = auth.uid() and a.document = t.document
      and a.version = t.version and a.content_sha256 = t.content_sha256)
  from public.current_terms_version() t
$$;
revoke all on function public.has_accepted_current_terms() from public, anon;
grant execute on function public.has_accepted_current_terms() to authenticated, service_role;

-- The one place that decides whether a write may go ahead under the terms: every write procedure
-- calls it first, and user-data tables attach enforce_terms_gate() as a trigger. Reads are never
-- gated, so a user who has not accepted can still export their data.
create or replace function public.assert_terms_accepted()
returns void
language plpgsql stable security definer set search_path = ''
as $$
begin
  -- No claims at all means a direct database session (maintenance, migrations), not an API caller.
  if coalesce(auth.role(), 'service_role') = 'service_role' then
    return;
  end if;
  if auth.uid() is null then
    raise exception 'AUTH: Accedi per continuare.';
  end if;
  if not public.has_accepted_current_terms() then
    raise exception 'UNSUPPORTED_SCHEMA: TERMS_REQUIRED — Per usare il cloud accetta le Condizioni d’uso aggiornate.';
  end if;
end
$$;
revoke all on function public.assert_terms_accepted() from public, anon;
grant execute on function public.assert_terms_accepted() to authenticated, service_role;

create or replace function public.enforce_terms_gate()
returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  perform public.assert_terms_accepted();
  return case when tg_op = 'DELETE' then old else new end;
end
$$;
revoke all on function public.enforce_terms_gate() from public, anon, authenticated;

-- A sign-up that carried the version in force counts as its acceptance.
create or replace function public.record_signup_terms_acceptance()
returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  v_terms public.terms_versions := public.current_terms_version();
begin
  if v_terms.id is not null
     and new.raw_user_meta_data ->> 'accepted_terms_version' = v_terms.version then
    insert into public.legal_acceptances (user_id, document, version, content_sha256, source)
    values (new.id, v_terms.document, v_terms.version, v_terms.content_sha256, 'signup')
    on conflict on constraint legal_acceptances_user_id_document_version_key do nothing;
  end if;
  return new;
end
$$;
revoke all on function public.record_signup_terms_acceptance() from public, anon, authenticated;

create trigger on_auth_user_created_record_terms
  after insert on auth.users
  for each row execute function public.record_signup_terms_acceptance();
