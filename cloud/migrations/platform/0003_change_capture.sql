-- Change capture for the stand-in's realtime service. Hosted projects stream the publication
-- through logical replication; here each published table gets a trigger that announces the
-- changed row's key on the channel quorl_changes. The gateway re-reads the row under each
-- subscriber's rights, so row-level security decides who hears of it. NOTIFY is delivered at
-- commit, in commit order.

create schema if not exists quorl_stand_in;

create or replace function quorl_stand_in.announce_change() returns trigger
language plpgsql
as $$
declare
  v_row jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
  v_key jsonb := '{}'::jsonb;
  v_column text;
begin
  foreach v_column in array tg_argv loop
    v_key := v_key || jsonb_build_object(v_column, v_row -> v_column);
  end loop;
  perform pg_notify('quorl_changes', jsonb_build_object(
    'schema', tg_table_schema, 'table', tg_table_name, 'type', tg_op, 'key', v_key,
    'commit_timestamp', to_char(now() at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'))::text);
  return null;
end
$$;

-- Attaches the trigger to every published table that lacks it, keyed by the primary key.
create or replace function quorl_stand_in.attach_change_capture() returns void
language plpgsql
as $$
declare
  v_table record;
  v_key text[];
begin
  for v_table in
    select pt.schemaname, pt.tablename, c.oid
    from pg_publication_tables pt
    join pg_class c on c.relname = pt.tablename
    join pg_namespace n on n.oid = c.relnamespace and n.nspname = pt.schemaname
    where pt.pubname = 'supabase_realtime'
      and not exists (select 1 from pg_trigger t where t.tgrelid = c.oid and t.tgname = 'quorl_announce_change')
  loop
    select array_agg(a.attname::text order by array_position(i.indkey::int2[], a.attnum)) into v_key
    from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = any(i.indkey)
    where i.indrelid = v_table.oid and i.indisprimary;
    if v_key is null then
      raise warning 'realtime: %.% has no primary key and is not captured', v_table.schemaname, v_table.tablename;
      continue;
    end if;
    execute format('create trigger quorl_announce_change after insert or update or delete on %I.%I '
                   'for each row execute function quorl_stand_in.announce_change(%s)',
                   v_table.schemaname, v_table.tablename,
                   (select string_agg(quote_literal(k), ', ') from unnest(v_key) k));
  end loop;
end
$$;
