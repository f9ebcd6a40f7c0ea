-- Permission matrix harness: runs one statement as a given API role and signed-in user and says
-- whether the database let it through. Loaded inside the transaction that the runner rolls back,
-- so neither the harness nor the fixtures outlive a run.

create schema quorl_matrix;

create table quorl_matrix.users (name text primary key, id uuid not null);

-- A signed-in user for the cases; referred to as {name} in their statements.
create function quorl_matrix.create_user(p_name text, p_metadata jsonb default '{}') returns uuid
language plpgsql as $$
declare
  v_id uuid;
begin
  insert into auth.users (email, encrypted_password, email_confirmed_at, raw_user_meta_data)
  values (p_name || '@matrix.test', 'x', now(), p_metadata)
  returning id into v_id;
  insert into quorl_matrix.users values (p_name, v_id);
  return v_id;
end
$$;

create function quorl_matrix.user_id(p_name text) returns uuid
language sql stable as $$ select id from quorl_matrix.users where name = p_name $$;

-- A fixture row's id under a short name, referred to as {name} in the cases like a user.
create table quorl_matrix.named_ids (name text primary key, id uuid not null);
create function quorl_matrix.name(p_name text, p_id uuid) returns uuid
language sql as $$ insert into quorl_matrix.named_ids values (p_name, p_id) returning id $$;

-- The user accepts the terms in force, as the terms gate asks of writers.
create function quorl_matrix.accept_terms(p_name text) returns void
language sql as $$
  insert into public.legal_acceptances (user_id, document, version, content_sha256, source)
  select quorl_matrix.user_id(p_name), t.document, t.version, t.content_sha256, 'gate'
  from public.current_terms_version() t where t.id is not null
  on conflict do nothing
$$;

-- Outcome of one case: 'allowed' (no error and at least one row read or written), 'denied'
-- (permission error or row-level security refusal), 'zero rows' (no error and no row reached), or
-- the error's message. A check, when given, is a condition read right after the statement with
-- every right (to see that a refused write changed nothing, say); when it does not hold the
-- outcome is 'check failed'.
create function quorl_matrix.run_case(p_role text, p_user text, p_statement text, p_check text default null)
returns text
language plpgsql as $$
declare
  v_sql text := p_statement;
  v_check text := p_check;
  v_user record;
  v_rows bigint;
  v_holds boolean;
  v_outcome text;
begin
  for v_user in select name, id from quorl_matrix.users union all select name, id from quorl_matrix.named_ids loop
    v_sql := replace(v_sql, '{' || v_user.name || '}', quote_literal(v_user.id));
    v_check := replace(v_check, '{' || v_user.name || '}', quote_literal(v_user.id));
  end loop;
  begin
    perform set_config('request.jwt.claims', json_build_object(
      'role', p_role, 'sub', quorl_matrix.user_id(p_user))::text, true);
    perform set_config('request.jwt.claim.sub', coalesce(quorl_matrix.user_id(p_user)::text, ''), true);
    perform set_config('role', p_role, true);
    execute v_sql;
    get diagnostics v_rows = row_count;
    perform set_config('role', 'none', true);
    if v_check is not null then
      execute 'select (' || v_check || ')::boolean' into v_holds;
    end if;
    -- Undo the statement's effects along with the role switch.
    raise exception using errcode = 'QMROW', message = v_rows::text, detail = coalesce(v_holds::text, '');
  exception
    when sqlstate 'QMROW' then
      get stacked diagnostics v_outcome = pg_exception_detail;
      v_outcome := case when v_outcome = 'false' then 'check failed'
                        when sqlerrm::bigint > 0 then 'allowed' else 'zero rows' end;
    when insufficient_privilege then
      v_outcome := 'denied';
    when others then
      v_outcome := sqlerrm;
  end;
  return v_outcome;
end
$$;
