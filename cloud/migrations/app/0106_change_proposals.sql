-- Changes that technicians propose from the field instead of editing: a new installation status
-- of a cable, a new destination port of a cable, a new rack position of a device. Those who may
-- edit the project decide on them; everyone who reaches the project reads them.

create table public.project_change_proposals (
  id uuid primary key default gen_random_uuid(),
  project_id uuid not null references public.projects (id) on delete cascade,
  proposed_by uuid not null references auth.users (id) on delete cascade,
  status text not null default 'pending' check (status in ('pending', 'approved', 'rejected')),
  category text not null check (category in ('commissioning', 'connections', 'racks')),
  target_id text not null check (btrim(target_id) <> '' and length(target_id) <= 200),
  summary text not null check (length(summary) <= 2000),
  changes jsonb not null check (jsonb_typeof(changes) = 'object'),
  note text check (length(note) <= 2000),
  created_at timestamptz not null default now(),
  resolved_at timestamptz,
  resolved_by uuid references auth.users (id) on delete set null,
  resolution_note text check (length(resolution_note) <= 2000),
  -- A proposal describes one small change, never a copy of the project.
  constraint project_change_proposals_changes_small check (octet_length(changes::text) <= 16384)
);
create index project_change_proposals_project_idx on public.project_change_proposals (project_id, created_at desc);

create trigger project_change_proposals_10_terms_gate before insert or update or delete on public.project_change_proposals
  for each row execute function public.enforce_terms_gate();

-- The proposer writes only what they propose: a new row is pending, stamped with the server's
-- time, and says nothing of a resolution.
alter table public.project_change_proposals enable row level security;
revoke all on public.project_change_proposals from anon, authenticated;
grant select on public.project_change_proposals to authenticated;
grant insert (project_id, proposed_by, category, target_id, summary, changes, note)
  on public.project_change_proposals to authenticated;

create policy project_change_proposals_select_reader on public.project_change_proposals for select to authenticated
  using (project_id = any ((select private.my_project_ids('{owner,org-admin,editor,viewer,technician}'))::uuid[]));
-- Technicians propose; those who may edit may too. Always in their own name.
create policy project_change_proposals_insert_proposer on public.project_change_proposals for insert to authenticated
  with check (proposed_by = (select auth.uid())
              and project_id = any ((select private.my_project_ids('{owner,org-admin,editor,technician}'))::uuid[]));
