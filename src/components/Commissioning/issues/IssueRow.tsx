// One issue in a list: its number and title, its priority and links, its status and whether it blocks.
import { translate } from '../../../i18n';
import { StatusChip } from '../../Field/kit';
import { isBlockingIssue, issueLabel, issueLinks, textField } from '../issues';
import type { objectResolver } from '../objectRefs';
import { findOption, ISSUE_PRIORITIES, ISSUE_STATUSES } from '../options';

type LooseIssue = Readonly<Record<string, unknown>>;

export function issueRowDetail(issue: LooseIssue, resolve: ReturnType<typeof objectResolver>, showLinks: boolean): string {
  const parts: string[] = [];
  if (issue.priority !== 'normal') parts.push(translate('Priorità {0}', [findOption(ISSUE_PRIORITIES, issue.priority).label]));
  if (showLinks) {
    const titles = issueLinks(issue).map((link) => resolve(link).title);
    if (titles.length > 0) parts.push(titles.join(', '));
  }
  return parts.length > 0 ? parts.join(' · ') : '—';
}

export function IssueRow({ issue, resolve, onOpen, showLinks = true }: { issue: LooseIssue; resolve: ReturnType<typeof objectResolver>; onOpen: (id: string) => void; showLinks?: boolean }) {
  const status = findOption(ISSUE_STATUSES, issue.status);
  return (
    <button type="button" className="field-row issue-row" data-role="issue-row" data-id={textField(issue, 'id')} onClick={() => onOpen(textField(issue, 'id'))}>
      <span className="field-row__text">
        <span className="field-row__title">
          <span className="issue-row__number">{issueLabel(issue)}</span> {textField(issue, 'title')}
        </span>
        <span className="field-row__subtitle">{issueRowDetail(issue, resolve, showLinks)}</span>
      </span>
      <StatusChip tone={status.tone} label={status.label} />
      {isBlockingIssue(issue) && <StatusChip tone="bad" label={translate('Bloccante')} />}
      <span className="field-row__chevron" aria-hidden>
        ›
      </span>
    </button>
  );
}
