// One issue: its editors, its links, its notes, its history, and its removal.
import { useState, type KeyboardEvent } from 'react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { FieldButton, FieldCard, FieldSection, FieldTextField, LinkButton, SegmentedControl, stampText, stampTimeText, useCurrentActor } from '../../Field/kit';
import { issueLabel, issueLinks, textField } from '../issues';
import { objectResolver } from '../objectRefs';
import { findOption, ISSUE_PRIORITIES, ISSUE_STATUSES } from '../options';
import type { IssueComment, IssueHistoryEntry, ObjectRef } from '../types';
import { LINK_TYPE_LABELS } from './linkLabels';
import { useCommittedText } from './useCommittedText';
import type { IssueViewContext } from './viewContext';

type LooseIssue = Readonly<Record<string, unknown>>;

const FIELD_LABELS: Readonly<Record<string, () => string>> = {
  status: () => translate('Stato'),
  priority: () => translate('Priorità'),
  assignee: () => translate('Assegnata a'),
  title: () => translate('Titolo'),
};

function historyValue(kind: string, value: unknown): string {
  const text = typeof value === 'string' ? value : '';
  if (kind === 'status') return findOption(ISSUE_STATUSES, text).label;
  if (kind === 'priority') return findOption(ISSUE_PRIORITIES, text).label;
  return text === '' ? '—' : text;
}

export function historyText(entry: IssueHistoryEntry): string {
  if (entry.kind === 'created') return translate('Creata');
  return `${FIELD_LABELS[entry.kind]?.() ?? entry.kind}: ${historyValue(entry.kind, entry.from)} → ${historyValue(entry.kind, entry.to)}`;
}

export function IssueDetail({ issue, context, onOpenRoute, onDeleted }: { issue: LooseIssue; context: IssueViewContext; onOpenRoute: (ref: ObjectRef) => void; onDeleted: () => void }) {
  const project = useProject();
  const actor = useCurrentActor();
  const confirm = useConfirm();
  const id = textField(issue, 'id');
  const disabled = !project.canEdit;
  const update = (patch: Record<string, unknown>) => project.updateIssue(id, patch, actor);
  const title = useCommittedText(textField(issue, 'title'), (text) => update({ title: text }), { required: true });
  const assignee = useCommittedText(textField(issue, 'assignee'), (text) => update({ assignee: text }));
  const [note, setNote] = useState('');
  const resolve = objectResolver(context);
  const links = issueLinks(issue);
  const comments = (Array.isArray(issue.comments) ? issue.comments : []) as IssueComment[];
  const history = (Array.isArray(issue.history) ? issue.history : []) as IssueHistoryEntry[];
  const onEnter = (finish: () => void) => (event: KeyboardEvent) => {
    if (event.key === 'Enter') finish();
  };

  const remove = async () => {
    const question = translate(`Eliminare l'issue {0}? Per chiuderla usa lo stato "Chiusa". Puoi annullare con Ctrl+Z.`, [issueLabel(issue)]);
    if ((await confirm(question, { confirmLabel: translate('Elimina') })) !== true) return;
    project.removeIssue(id);
    onDeleted();
  };

  return (
    <div className="issue-detail" data-role="issue-detail">
      <FieldCard>
        <div className="commissioning-card__head">
          <strong className="issue-row__number">{issueLabel(issue)}</strong>
          <span className="commissioning-card__stamp">{translate('Creata {0}', [stampText(issue.createdAt, issue.createdBy)])}</span>
        </div>
        <div onBlur={title.finish} onKeyDown={onEnter(title.finish)}>
          <FieldTextField label={translate('Titolo')} value={title.draft} onChange={title.change} disabled={disabled} error={title.invalid ? translate('Il titolo è obbligatorio.') : null} />
        </div>
        <div className="field-text">
          <span className="field__label">{translate('Stato')}</span>
          <SegmentedControl label={translate('Stato')} options={ISSUE_STATUSES} value={textField(issue, 'status')} disabled={disabled} onChange={(status) => update({ status })} />
        </div>
        {typeof issue.resolvedAt === 'string' && <p className="commissioning-note">{translate('Risolta il {0}', [stampTimeText(issue.resolvedAt)])}</p>}
        <div className="field-text">
          <span className="field__label">{translate('Priorità')}</span>
          <SegmentedControl label={translate('Priorità')} options={ISSUE_PRIORITIES} value={textField(issue, 'priority')} disabled={disabled} onChange={(priority) => update({ priority })} />
        </div>
        <div onBlur={assignee.finish} onKeyDown={onEnter(assignee.finish)}>
          <FieldTextField label={translate('Assegnata a')} value={assignee.draft} onChange={assignee.change} disabled={disabled} />
        </div>
        <FieldTextField label={translate('Descrizione')} value={textField(issue, 'description')} multiline disabled={disabled} onChange={(description) => update({ description })} />
      </FieldCard>
      <FieldSection title={translate('Collegata a')} count={links.length}>
        {links.length === 0 ? (
          <p className="commissioning-note">{translate('Issue di progetto (nessun oggetto collegato).')}</p>
        ) : (
          <ul className="issue-detail__links">
            {links.map((link) => {
              const target = resolve(link);
              const text = `${LINK_TYPE_LABELS[link.type]?.() ?? link.type} · ${target.title}`;
              return (
                <li key={`${link.type}:${link.id}`} data-role="issue-link" data-exists={target.exists}>
                  {target.exists ? <LinkButton onClick={() => onOpenRoute(link)}>{text}</LinkButton> : <span className="issue-detail__missing">{text}</span>}
                </li>
              );
            })}
          </ul>
        )}
      </FieldSection>
      <FieldSection title={translate('Note')} count={comments.length}>
        {comments.map((c) => (
          <div key={c.id} className="issue-detail__note">
            <div className="issue-detail__note-text">{c.text}</div>
            <div className="commissioning-card__stamp">{stampText(c.at, c.by)}</div>
          </div>
        ))}
        {!disabled && (
          <div className="issue-detail__add-note">
            <input className="field__input" aria-label={translate('Aggiungi una nota…')} placeholder={translate('Aggiungi una nota…')} value={note} onChange={(e) => setNote(e.target.value)} />
            <FieldButton
              disabled={note.trim() === ''}
              onClick={() => {
                project.addIssueComment(id, note, actor);
                setNote('');
              }}
            >
              {translate('Aggiungi')}
            </FieldButton>
          </div>
        )}
      </FieldSection>
      <FieldSection title={translate('Cronologia')}>
        <ul className="issue-detail__history" data-role="issue-history">
          {[...history].reverse().map((entry, i) => (
            <li key={i}>
              {historyText(entry)} · {stampText(entry.at, entry.by)}
            </li>
          ))}
        </ul>
      </FieldSection>
      {!disabled && (
        <FieldButton tone="danger" onClick={() => void remove()}>
          {translate('Elimina issue')}
        </FieldButton>
      )}
    </div>
  );
}
