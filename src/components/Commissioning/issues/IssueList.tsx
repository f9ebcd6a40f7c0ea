// The project's issues, filtered by status, priority, search text and (when the view shows one
// zone) the zone's objects, with "+ Nuova issue" for those who may edit.
import { useId, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { FieldButton, FieldEmpty, FieldList, FieldSearchBox, FieldSelect } from '../../Field/kit';
import { filterIssues, sortIssues } from '../issues';
import { objectResolver } from '../objectRefs';
import { ISSUE_PRIORITIES, ISSUE_STATUSES } from '../options';
import type { ObjectRef } from '../types';
import { IssueRow } from './IssueRow';
import { NewIssueSheet } from './NewIssueSheet';
import type { IssueViewContext } from './viewContext';

export interface IssueListProps {
  context: IssueViewContext;
  onOpenIssue: (id: string) => void;
  zoneKeys: ReadonlySet<string> | null;
  zoneLabel?: string;
  newIssueLinks: ReadonlyArray<ObjectRef>;
}

export function IssueList({ context, onOpenIssue, zoneKeys, zoneLabel = '', newIssueLinks }: IssueListProps) {
  const { canEdit } = useProject();
  const zoneBoxId = useId();
  const [query, setQuery] = useState('');
  const [status, setStatus] = useState('unresolved');
  const [priority, setPriority] = useState('all');
  const [zoneOnly, setZoneOnly] = useState(true);
  const [creating, setCreating] = useState(false);
  const resolve = useMemo(() => objectResolver(context), [context]);
  const rows = useMemo(
    () => sortIssues(filterIssues(context.issues, { status, priority, query, zoneObjectKeys: zoneKeys && zoneOnly ? zoneKeys : null })),
    [context.issues, status, priority, query, zoneKeys, zoneOnly],
  );
  const statusOptions = [{ value: 'unresolved', label: translate('Da risolvere') }, { value: 'all', label: translate('Tutte') }, ...ISSUE_STATUSES];
  const priorityOptions = [{ value: 'all', label: translate('Ogni priorità') }, ...ISSUE_PRIORITIES];

  return (
    <div className="issue-list" data-role="issue-list">
      <div className="issue-list__controls">
        <FieldSearchBox value={query} onChange={setQuery} placeholder={translate('Cerca #numero, titolo, assegnatario…')} />
        <FieldSelect label={translate('Stato')} value={status} options={statusOptions} onChange={setStatus} />
        <FieldSelect label={translate('Priorità')} value={priority} options={priorityOptions} onChange={setPriority} />
        {canEdit && (
          <FieldButton tone="primary" onClick={() => setCreating(true)}>
            {translate('+ Nuova issue')}
          </FieldButton>
        )}
      </div>
      {zoneKeys && (
        <label className="issue-list__zone" htmlFor={zoneBoxId}>
          <input id={zoneBoxId} type="checkbox" checked={zoneOnly} onChange={(e) => setZoneOnly(e.target.checked)} /> {translate('Solo zona')} {zoneLabel}
        </label>
      )}
      <FieldList role="issue-rows">
        {rows.length === 0 ? (
          <FieldEmpty>{context.issues.length === 0 ? translate('Nessuna issue nel progetto.') : translate('Nessuna issue corrisponde ai filtri.')}</FieldEmpty>
        ) : (
          rows.map((issue) => <IssueRow key={String(issue.id)} issue={issue} resolve={resolve} onOpen={onOpenIssue} />)
        )}
      </FieldList>
      {creating && <NewIssueSheet links={newIssueLinks} onClose={() => setCreating(false)} onCreated={onOpenIssue} />}
    </div>
  );
}
