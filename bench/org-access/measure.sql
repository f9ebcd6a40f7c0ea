-- ./bench/run org-access: for 50 users, each list the client reads under row-level security beside
-- the same rows read with every right and explicit filters. Both sides are planned and run alike
-- (dynamic SQL, alternating, 15 rounds); a pair that returns different rows stops the run.
\set ON_ERROR_STOP on
create schema bench;

create function bench.run_timed(p_sql text) returns double precision
language plpgsql as $$
declare
  v_started timestamptz := clock_timestamp();
begin
  execute 'select count(*) from (' || p_sql || ') q';
  return extract(epoch from clock_timestamp() - v_started) * 1000;
end
$$;

create function bench.rows_of(p_sql text) returns text
language plpgsql as $$
declare
  v_digest text;
begin
  execute 'select md5(coalesce(string_agg(q::text, '','' order by q::text), '''')) || '':'' || count(*) from (' || p_sql || ') q'
    into v_digest;
  return v_digest;
end
$$;

-- Runs the caller's side as that user under row-level security, the reference with every right.
create function bench.as_user(p_user uuid) returns void
language sql as $$
  select set_config('request.jwt.claims', json_build_object('role', 'authenticated', 'sub', p_user)::text, true),
         set_config('request.jwt.claim.sub', p_user::text, true),
         set_config('role', 'authenticated', true)
$$;
create function bench.as_owner() returns void
language sql as $$ select set_config('role', 'none', true), set_config('request.jwt.claims', '', true), set_config('request.jwt.claim.sub', '', true) $$;

grant usage on schema bench to authenticated;
grant execute on all functions in schema bench to authenticated;

create table bench.results (query text, user_id uuid, rls_ms double precision, explicit_ms double precision);

do $$
declare
  v_user uuid;
  v_org uuid;
  v_pair record;
  v_rls double precision[];
  v_explicit double precision[];
  v_rls_rows text;
  v_explicit_rows text;
begin
  for v_user in select id from auth.users where email like '%@bench.test' order by id limit 50 loop
    select organization_id into v_org from public.organization_members where user_id = v_user order by organization_id limit 1;
    for v_pair in
      select * from (values
        ('Q1 projects',
         'select id, name, owner_id, organization_id, client_id, cloud_revision, schema_version, created_at, updated_at, last_saved_at from public.projects order by updated_at desc, id',
         format('select id, name, owner_id, organization_id, client_id, cloud_revision, schema_version, created_at, updated_at, last_saved_at from public.projects
                 where owner_id = %1$L
                    or organization_id in (select organization_id from public.organization_members where user_id = %1$L and role in (''owner'', ''admin''))
                    or id in (select s.project_id from public.project_members s join public.projects p on p.id = s.project_id
                              join public.organization_members m on m.organization_id = p.organization_id and m.user_id = s.user_id
                              where s.user_id = %1$L)
                 order by updated_at desc, id', v_user)),
        ('Q12 my shares',
         format('select project_id, role from public.project_members where user_id = %L', v_user),
         format('select s.project_id, s.role from public.project_members s join public.projects p on p.id = s.project_id
                 join public.organization_members m on m.organization_id = p.organization_id and m.user_id = s.user_id where s.user_id = %L', v_user)),
        ('Q16 organizations',
         'select id, name from public.organizations',
         format('select id, name from public.organizations
                 where id in (select organization_id from public.organization_members where user_id = %1$L)
                    or id in (select organization_id from public.projects where owner_id = %1$L)', v_user)),
        ('Q21 my memberships',
         format('select organization_id, role from public.organization_members where user_id = %L', v_user),
         format('select organization_id, role from public.organization_members where user_id = %L', v_user)),
        ('Q25 clients',
         'select id, display_name, archived_at from public.clients',
         format('select id, display_name, archived_at from public.clients
                 where organization_id in (select organization_id from public.organization_members where user_id = %1$L)
                    or id in (select client_id from public.projects where owner_id = %1$L)', v_user)),
        ('member list',
         format('select * from public.list_organization_members(%L)', v_org),
         format('select m.user_id, u.email::text, m.role, m.created_at from public.organization_members m join auth.users u on u.id = m.user_id
                 where m.organization_id = %L order by m.created_at, m.user_id', v_org))
      ) as pairs(query, rls, explicit)
    loop
      perform bench.as_user(v_user);
      v_rls_rows := bench.rows_of(v_pair.rls);
      perform bench.as_owner();
      v_explicit_rows := bench.rows_of(v_pair.explicit);
      if v_rls_rows is distinct from v_explicit_rows then
        raise exception '% for user %: row-level security gave % rows, the explicit filter %', v_pair.query, v_user,
          split_part(v_rls_rows, ':', 2), split_part(v_explicit_rows, ':', 2);
      end if;
      v_rls := '{}';
      v_explicit := '{}';
      for i in 1..15 loop
        perform bench.as_user(v_user);
        v_rls := v_rls || bench.run_timed(v_pair.rls);
        perform bench.as_owner();
        v_explicit := v_explicit || bench.run_timed(v_pair.explicit);
      end loop;
      insert into bench.results values (v_pair.query, v_user,
        (select percentile_cont(0.5) within group (order by t) from unnest(v_rls) t),
        (select percentile_cont(0.5) within group (order by t) from unnest(v_explicit) t));
    end loop;
  end loop;
end
$$;

\pset format aligned
select query, count(*) as users, round(avg(rls_ms)::numeric, 3) as rls_ms, round(avg(explicit_ms)::numeric, 3) as explicit_ms,
       round((percentile_cont(0.5) within group (order by rls_ms / nullif(explicit_ms, 0)))::numeric, 2) as median_ratio
from bench.results group by query order by query;
\pset format unaligned
\pset tuples_only on
select 'org-access: ' || string_agg(replace(query, ' ', '_') || '=' || ratio, ' ' order by query) ||
       ' median=' || (select round((percentile_cont(0.5) within group (order by rls_ms / nullif(explicit_ms, 0)))::numeric, 2) from bench.results) ||
       ' goal=1.5'
from (select query, round((percentile_cont(0.5) within group (order by rls_ms / nullif(explicit_ms, 0)))::numeric, 2) as ratio
      from bench.results group by query) r;
