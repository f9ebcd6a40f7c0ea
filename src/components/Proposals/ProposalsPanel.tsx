// The technicians' proposals of the open cloud project: pending ones to approve or reject for those
// who may edit, read-only for the others, and the resolved ones below.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { racksStore } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { useAuthOptional } from '../../storage/auth/AuthProvider';
import { listChangeProposals, resolveChangeProposal, type ChangeProposal } from '../../storage/cloud/changeProposals';
import { useSyncStatus } from '../../storage/cloud';
import { formatDateTime } from '../../utils/dates';
import { useConfirm } from '../confirm/ConfirmProvider';
import { AgentProposalsInlineSlot } from '../AgentProposals/AgentProposalsInlineSlot';
import { approveAllProposals, approveProposal, OUTDATED_PROPOSAL_TEXT, proposalCategoryLabel, proposalText, type ProposalOperations } from './proposalDecisions';
import './proposals.css';

const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
const stamp = (iso: string) => {
  const ms = Date.parse(iso);
  return Number.isFinite(ms) ? formatDateTime(ms) : '—';
};

export interface ProposalsPanelProps {
  cloudProjectId: string;
  projectId: string;
}

export function ProposalsPanel({ cloudProjectId, projectId }: ProposalsPanelProps) {
  const project = useProject();
  const racks = racksStore.useList();
  const confirm = useConfirm();
  const userId = useAuthOptional()?.user?.id ?? null;
  const canEdit = project.can('edit');
  const [proposals, setProposals] = useState<ChangeProposal[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState<string | null>(null);

  const reload = useCallback(async () => {
    try {
      setProposals(await listChangeProposals(cloudProjectId));
    } catch (failure) {
      setError(errorText(failure, translate('Impossibile caricare le proposte.')));
    }
  }, [cloudProjectId]);
  useEffect(() => {
    setProposals(null);
    setError(null);
    void reload();
  }, [reload]);

  const operations: ProposalOperations = project;
  const view = useMemo(() => ({ devices: project.devices, connections: project.connections, racks }), [project.devices, project.connections, racks]);
  const pending = (proposals ?? []).filter((p) => p.status === 'pending');
  const resolved = (proposals ?? []).filter((p) => p.status !== 'pending');
  const textOf = (proposal: ChangeProposal) => proposalText(proposal, view) ?? `${proposalCategoryLabel(proposal.category)} · ${proposal.targetId}`;

  const approve = async (proposal: ChangeProposal) => {
    setBusy(proposal.id);
    setError(null);
    try {
      const outcome = await approveProposal(proposal, operations, resolveChangeProposal);
      if (!outcome.ok) setError(outcome.message);
      else await reload();
    } catch (failure) {
      setError(errorText(failure, translate('Approvazione non riuscita.')));
    } finally {
      setBusy(null);
    }
  };

  const reject = async (proposal: ChangeProposal) => {
    if ((await confirm(translate('Rifiutare la proposta "{0}"?', [textOf(proposal)]))) !== true) return;
    setBusy(proposal.id);
    setError(null);
    try {
      await resolveChangeProposal(proposal.id, 'rejected');
      await reload();
    } catch (failure) {
      setError(errorText(failure, translate('Rifiuto non riuscito.')));
    } finally {
      setBusy(null);
    }
  };

  const approveAll = async () => {
    setBusy('*');
    setError(null);
    try {
      const { outdated } = await approveAllProposals(pending, operations, resolveChangeProposal);
      if (outdated.length > 0) setError(translate(OUTDATED_PROPOSAL_TEXT));
    } catch (failure) {
      setError(errorText(failure, translate('Approvazione non riuscita.')));
    } finally {
      await reload();
      setBusy(null);
    }
  };

  return (
    <div className="proposals-panel" data-role="proposals-panel">
      <header>
        <h2 className="proposals-panel__title">{translate('Proposte in attesa')}</h2>
        <p className="proposals-panel__muted">
          {canEdit
            ? translate('Modifiche proposte dai tecnici — approva o rifiuta ciascuna.')
            : translate('Modifiche proposte dai tecnici — in attesa di approvazione da un collaboratore o dal proprietario.')}
        </p>
      </header>
      <AgentProposalsInlineSlot projectId={projectId} />
      {canEdit && pending.length >= 2 && (
        <button type="button" className="button button--primary button--small" disabled={busy !== null} onClick={() => void approveAll()}>
          {translate('Approva tutte')}
        </button>
      )}
      {error && (
        <p className="proposals-panel__error" role="alert">
          {error}
        </p>
      )}
      {proposals === null && !error ? (
        <p className="proposals-panel__muted">{translate('Caricamento…')}</p>
      ) : pending.length === 0 ? (
        <p className="proposals-panel__muted">{translate('Nessuna proposta in attesa.')}</p>
      ) : (
        <ul className="proposals-panel__list" data-role="pending-proposals">
          {pending.map((proposal) => (
            <li key={proposal.id} className="proposals-panel__row" data-role="proposal-row">
              <div className="proposals-panel__summary">{textOf(proposal)}</div>
              <div className="proposals-panel__muted">
                {proposalCategoryLabel(proposal.category)} · {stamp(proposal.createdAt)}
                {proposal.proposedBy === userId ? ` ${translate('· Proposta da te')}` : ''}
              </div>
              {proposal.note && <div className="proposals-panel__note">“{proposal.note}”</div>}
              {canEdit && (
                <div className="proposals-panel__actions">
                  <button type="button" className="button button--primary button--small" disabled={busy === proposal.id || busy === '*'} onClick={() => void approve(proposal)}>
                    {translate('Approva')}
                  </button>
                  <button type="button" className="button button--secondary button--small" disabled={busy === proposal.id || busy === '*'} onClick={() => void reject(proposal)}>
                    {translate('Rifiuta')}
                  </button>
                </div>
              )}
            </li>
          ))}
        </ul>
      )}
      {resolved.length > 0 && (
        <section data-role="resolved-proposals">
          <h3 className="proposals-panel__subtitle">{translate('Risolte')}</h3>
          <ul className="proposals-panel__list">
            {resolved.map((proposal) => (
              <li key={proposal.id} className="proposals-panel__row proposals-panel__row--resolved" data-role="resolved-proposal">
                <span>{textOf(proposal)}</span> <strong>{proposal.status === 'approved' ? translate('Approvata') : translate('Rifiutata')}</strong>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
