-- Benchmark reference: a plain table that takes the same project JSON as a jsonb value.
create table public.bench_bundles (
  id bigint generated always as identity primary key,
  owner uuid not null default auth.uid(),
  data jsonb not null
);
alter table public.bench_bundles enable row level security;
create policy bench_bundles_own on public.bench_bundles to authenticated
  using (owner = auth.uid()) with check (owner = auth.uid());
