-- Benchmark reference: a copy of the library entries table with the same columns, checks and key,
-- and neither triggers nor row-level security.
create table public.bench_library_entries (like public.device_library_entries including defaults including identity including constraints including indexes);
grant select, update on public.bench_library_entries to authenticated;
