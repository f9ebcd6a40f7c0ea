-- 10,000 synthetic entries of about 2 KB in the library :'scope', and the same rows in the
-- trigger-free reference table. Run as the database owner.
insert into public.device_library_entries (scope_key, entry_kind, entry_id, data)
select :'scope', 'custom_device', 'type-' || lpad(i::text, 5, '0'),
       jsonb_build_object('name', 'Tipo sintetico ' || i, 'manufacturer', 'Produttore ' || (i % 37), 'partNumber', 'PN-' || i,
                          'category', 'network', 'ports',
                          (select jsonb_agg(jsonb_build_object('id', 'p' || p, 'label', 'Porta ' || p, 'type', 'lan', 'side', 'rear'))
                           from generate_series(1, 28) p))
from generate_series(1, 10000) i;
insert into public.bench_library_entries (scope_key, entry_kind, entry_id, data, created_by, updated_at)
select scope_key, entry_kind, entry_id, data, created_by, updated_at from public.device_library_entries where scope_key = :'scope';
vacuum analyze public.device_library_entries;
vacuum analyze public.bench_library_entries;
select 'entries: ' || count(*) || ', average ' || round(avg(octet_length(data::text))) || ' bytes of JSON each'
from public.device_library_entries where scope_key = :'scope';
