-- Local bootstrap: publishes the terms version named in the backend's settings so that the terms
-- gate is exercised. Run by cloud/bin/backend after the migrations with the psql variables
-- terms_version and terms_text. Publishing is idempotent; a version is never re-published with
-- different text, because users accepted that text.
\set ON_ERROR_STOP on
begin;
\o /dev/null
select set_config('quorl.terms_version', :'terms_version', true),
       set_config('quorl.terms_sha256', encode(sha256(convert_to(:'terms_text', 'UTF8')), 'hex'), true);
\o
do $$
declare
  v_version text := current_setting('quorl.terms_version');
  v_sha256 text := current_setting('quorl.terms_sha256');
  v_existing text;
begin
  if btrim(v_version) = '' then
    return;
  end if;
  select content_sha256 into v_existing from public.terms_versions
  where document = 'terms' and version = v_version;
  if v_existing is null then
    insert into public.terms_versions (document, version, content_sha256) values ('terms', v_version, v_sha256);
  elsif v_existing <> v_sha256 then
    raise exception 'terms version % is already published with another text; give the new text a new version', v_version;
  end if;
end
$$;
commit;
