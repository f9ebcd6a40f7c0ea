-- Support requests: a signed-in user's problem reports, help requests and feature requests. Each
-- draft carries a key of its own, so a request sent again after a lost answer is recorded once and
-- answered with the reference it already had.

create table public.support_reports (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references auth.users (id) on delete cascade,
  client_key text not null check (char_length(client_key) between 1 and 100),
  category text not null check (category in ('problem', 'help', 'feature')),
  title text not null check (char_length(title) between 1 and 160),
  body jsonb not null check (jsonb_typeof(body) = 'object'),
  diagnostics jsonb check (diagnostics is null or jsonb_typeof(diagnostics) = 'object'),
  reference text not null unique,
  created_at timestamptz not null default now(),
  unique (user_id, client_key)
);
create index support_reports_recent on public.support_reports (user_id, created_at);

-- Requests are written only through submit_support_report, and read by the maker's support staff,
-- not through the API.
alter table public.support_reports enable row level security;
revoke all on public.support_reports from public, anon, authenticated;

-- How many requests one account may send in an hour, and the largest texts a request may carry
-- (the form allows 8,000 characters a field; diagnostics are a small snapshot).
create function private.support_report_limits(out per_hour integer, out body_bytes integer, out diagnostics_bytes integer)
language sql immutable set search_path = '' as $$ select 10, 40000, 200000 $$;

create function public.submit_support_report(p_client_key text, p_category text, p_title text, p_body jsonb,
                                             p_diagnostics jsonb default null)
returns table (reference text, created_at timestamptz, status text)
language plpgsql security definer set search_path = '' as $$
declare
  v_user uuid := auth.uid();
  v_title text := btrim(coalesce(p_title, ''));
  v_limits record;
  v_row public.support_reports;
begin
  if v_user is null then
    raise exception 'AUTH: Accedi per continuare.' using errcode = '42501';
  end if;
  perform public.assert_terms_accepted();
  select * into v_limits from private.support_report_limits();
  if p_client_key is null or char_length(p_client_key) not between 1 and 100 then
    raise exception 'Chiave della richiesta non valida.' using errcode = '22023';
  end if;

  -- A request sent again is the one already recorded.
  select * into v_row from public.support_reports r where r.user_id = v_user and r.client_key = p_client_key;
  if found then
    return query select v_row.reference, v_row.created_at, 'exists'::text;
    return;
  end if;

  if p_category is null or p_category not in ('problem', 'help', 'feature') then
    raise exception 'Tipo di richiesta non valido.' using errcode = '22023';
  end if;
  if char_length(v_title) not between 1 and 160 then
    raise exception 'Il titolo è obbligatorio e può avere al massimo 160 caratteri.' using errcode = '22023';
  end if;
  if p_body is null or jsonb_typeof(p_body) <> 'object' or octet_length(p_body::text) > v_limits.body_bytes then
    raise exception 'Il testo della richiesta non è valido o è troppo lungo.' using errcode = '22023';
  end if;
  if p_diagnostics is not null
     and (jsonb_typeof(p_diagnostics) <> 'object' or octet_length(p_diagnostics::text) > v_limits.diagnostics_bytes) then
    raise exception 'La diagnostica allegata non è valida o è troppo grande.' using errcode = '22023';
  end if;

  -- One account's requests are counted one at a time, so a burst cannot slip past the limit.
  perform pg_advisory_xact_lock(hashtextextended('support_reports:' || v_user::text, 0));
  if (select count(*) from public.support_reports r
      where r.user_id = v_user and r.created_at > now() - interval '1 hour') >= v_limits.per_hour then
    raise exception 'RATE_LIMIT: Hai inviato molte richieste nell’ultima ora. Riprova più tardi.' using errcode = 'P0001';
  end if;

  insert into public.support_reports (user_id, client_key, category, title, body, diagnostics, reference)
  values (v_user, p_client_key, p_category, v_title, p_body, p_diagnostics,
          'QS-' || to_char(now() at time zone 'UTC', 'YYYYMMDD') || '-'
            || upper(substr(replace(gen_random_uuid()::text, '-', ''), 1, 8)))
  on conflict on constraint support_reports_user_id_client_key_key do nothing
  returning * into v_row;
  if not found then
    -- The same draft arrived twice at once: the other call recorded it.
    select * into v_row from public.support_reports r where r.user_id = v_user and r.client_key = p_client_key;
    return query select v_row.reference, v_row.created_at, 'exists'::text;
    return;
  end if;
  return query select v_row.reference, v_row.created_at, 'created'::text;
end
$$;
revoke all on function public.submit_support_report(text, text, text, jsonb, jsonb) from public, anon;
grant execute on function public.submit_support_report(text, text, text, jsonb, jsonb) to authenticated;
