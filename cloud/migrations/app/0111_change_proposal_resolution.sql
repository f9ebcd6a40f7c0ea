-- Deciding on a technician's proposal: whoever may edit the project approves or rejects a pending
-- proposal once, in their own name, at the server's time. The proposal itself (what, by whom, for
-- which target) never changes, and nobody deletes one: they are the record of what was asked.

grant update (status, resolved_at, resolved_by, resolution_note) on public.project_change_proposals to authenticated;

-- Only a pending proposal is reached, and the decision must name the login as its resolver; a row
-- naming anyone else is refused, as the insert refuses another proposer.
create policy project_change_proposals_update_resolver on public.project_change_proposals for update to authenticated
  using (status = 'pending'
         and project_id = any ((select private.my_project_ids('{owner,org-admin,editor}'))::uuid[]))
  with check (resolved_by = (select auth.uid())
              and status in ('approved', 'rejected')
              and project_id = any ((select private.my_project_ids('{owner,org-admin,editor}'))::uuid[]));

-- The decision is final and its time is the server's, whatever the client sent.
create function private.resolve_change_proposal_row() returns trigger
language plpgsql set search_path = '' as $$
begin
  if old.status <> 'pending' then
    raise exception 'La proposta è già stata risolta.' using errcode = '42501';
  end if;
  if new.status not in ('approved', 'rejected') then
    raise exception 'Esito della proposta non valido.' using errcode = '22023';
  end if;
  new.resolved_at := now();
  return new;
end;
$$;

create trigger project_change_proposals_20_resolution before update on public.project_change_proposals
  for each row execute function private.resolve_change_proposal_row();
