-- The terms gate on library entries runs only when it would refuse, as on projects: a library is
-- written an entry at a time, and calling the gate's function for every written row made each
-- write noticeably slower while it changed nothing for those who accepted the terms.
drop trigger device_library_entries_20_terms_gate on public.device_library_entries;
create trigger device_library_entries_20_terms_gate before insert or update or delete on public.device_library_entries
  for each row when (not private.terms_gate_open()) execute function public.enforce_terms_gate();
