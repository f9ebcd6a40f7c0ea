// The issues linked to one object, with "+ Nuova issue" linking a new one to it (and to its zone).
import { useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { filterIssues, sortIssues } from '../../Commissioning/issues';
import { IssueRow } from '../../Commissioning/issues/IssueRow';
import { NewIssueSheet } from '../../Commissioning/issues/NewIssueSheet';
import { objectResolver, type ObjectLists } from '../../Commissioning/objectRefs';
import { objectKey, type ObjectRef } from '../../Commissioning/types';
import { FieldButton, FieldEmpty, FieldList, FieldSection } from '../kit';
import { issuesOfObject } from '../objectIndex';

export function ObjectIssuesPanel({ target, extraLink, lists, onOpenIssue }: { target: ObjectRef; extraLink?: ObjectRef | null; lists: ObjectLists; onOpenIssue: (id: string) => void }) {
  const { canEdit } = useProject();
  const [creating, setCreating] = useState(false);
  const resolve = useMemo(() => objectResolver(lists), [lists]);
  const key = objectKey(target);
  const rows = useMemo(() => sortIssues(filterIssues(issuesOfObject(lists.issues, key), { status: 'all', objectKey: key })), [lists.issues, key]);
  const links = extraLink ? [target, extraLink] : [target];
  return (
    <FieldSection
      title="Issue"
      count={rows.length}
      action={canEdit ? <FieldButton onClick={() => setCreating(true)}>{translate('+ Nuova issue')}</FieldButton> : undefined}
    >
      <FieldList role="object-issues">
        {rows.length === 0 ? <FieldEmpty>{translate('Nessuna issue collegata.')}</FieldEmpty> : rows.map((issue) => <IssueRow key={String(issue.id)} issue={issue} resolve={resolve} onOpen={onOpenIssue} showLinks={false} />)}
      </FieldList>
      {creating && <NewIssueSheet links={links} onClose={() => setCreating(false)} onCreated={onOpenIssue} />}
    </FieldSection>
  );
}
