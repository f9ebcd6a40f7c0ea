-- Synthetic organizations for ./bench/run org-access: 1,000 users, 200 organizations with 5,000
-- memberships, 4,000 projects (a tenth of them personal), 10,000 shares and 6,000 clients. The
-- same seed gives the same data.
\set ON_ERROR_STOP on
begin;
select setseed(0.42);

insert into auth.users (id, email, encrypted_password, email_confirmed_at)
select ('00000000-0000-4000-8000-' || lpad(to_hex(g), 12, '0'))::uuid, 'user' || g || '@bench.test', 'x', now()
from generate_series(1, 1000) g;

insert into public.organizations (id, name)
select ('00000000-0000-4000-9000-' || lpad(to_hex(g), 12, '0'))::uuid, 'Organizzazione ' || g
from generate_series(1, 200) g;

-- Every user joins five organizations in a row, starting from their own number: 5,000
-- memberships, 25 per organization; the first in each is its owner, every fifth an admin.
insert into public.organization_members (organization_id, user_id, role)
select o.id, u.id, case when m.k = 0 and u.n % 5 = 0 then 'owner' when u.n % 5 = 1 then 'admin' else 'member' end
from (select id, row_number() over (order by id) - 1 as n from auth.users where email like '%@bench.test') u
cross join generate_series(0, 4) m(k)
join (select id, row_number() over (order by id) - 1 as n from public.organizations) o on o.n = (u.n / 5 + m.k * 40) % 200
on conflict do nothing;
-- An organization without an owner gets its first member as one.
update public.organization_members m set role = 'owner'
where (m.organization_id, m.user_id) in (
  select distinct on (organization_id) organization_id, user_id from public.organization_members
  where organization_id not in (select organization_id from public.organization_members where role = 'owner')
  order by organization_id, user_id);

insert into public.clients (organization_id, display_name, city, archived_at)
select o.id, 'Cliente ' || o.n || '-' || g, 'Città ' || g, case when g % 10 = 0 then now() end
from (select id, row_number() over (order by id) as n from public.organizations) o
cross join generate_series(1, 30) g;

-- 4,000 projects of organization members, one tenth of them personal.
insert into public.projects (id, owner_id, organization_id, client_id, name, project_bundle)
select gen_random_uuid(), m.user_id, case when m.r % 10 = 0 then null else m.organization_id end,
       case when m.r % 10 <> 0 and m.r % 2 = 0 then
         (select c.id from public.clients c where c.organization_id = m.organization_id order by c.id limit 1 offset (m.r % 30)) end,
       'Progetto ' || m.r, '{"devices": []}'
from (select organization_id, user_id, row_number() over (order by random()) as r from public.organization_members) m
cross join generate_series(1, 1) g
where m.r <= 4000;
insert into public.projects (id, owner_id, organization_id, name, project_bundle)
select gen_random_uuid(), m.user_id, m.organization_id, 'Progetto in più ' || g, '{"devices": []}'
from (select organization_id, user_id from public.organization_members order by random() limit 4000 - (select count(*) from public.projects)) m
cross join generate_series(1, 1) g;

-- 10,000 shares with members of each project's organization other than its owner.
insert into public.project_members (project_id, user_id, role)
select s.project_id, s.user_id, (array['editor', 'viewer', 'technician'])[1 + (s.r % 3)]
from (
  select p.id as project_id, m.user_id, row_number() over (order by random()) as r
  from public.projects p join public.organization_members m on m.organization_id = p.organization_id and m.user_id <> p.owner_id
) s
where s.r <= 10000;

analyze;
commit;
