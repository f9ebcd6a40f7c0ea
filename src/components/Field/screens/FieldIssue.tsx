// One issue in the field view: its detail, whose links open their objects, and its photos.
import { IssueDetail } from '../../Commissioning/issues/IssueDetail';
import { AttachmentsStrip } from '../cards/AttachmentsStrip';
import type { FieldContext } from '../fieldContext';
import { routeOfRef, type FieldNav } from '../fieldNav';

export function FieldIssue({ issueId, context, nav }: { issueId: string; context: FieldContext; nav: FieldNav }) {
  const issue = context.issueById.get(issueId)!;
  return (
    <div data-role="field-issue">
      <IssueDetail issue={issue} context={context} onOpenRoute={(ref) => nav.push(routeOfRef(ref))} onDeleted={nav.back} />
      <AttachmentsStrip parent={{ type: 'issue', id: issueId }} />
    </div>
  );
}
