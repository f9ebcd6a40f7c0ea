// The cable properties beside the schematic: code, ends, physical cable type, branch ends,
// stretches and the route lock of the selected cable.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { usePortTypes } from '../../../library/portTypes';
import { physicalCableTypeLabel, usePhysicalCableTypes } from '../../../project/catalogue/stores';
import type { Connection } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { NO_ZONE } from '../../../project/zones';
import { naturalCompare } from '../../../utils/naturalOrder';
import { GoToButtons } from '../../GoTo/GoToButtons';
import { CollaboratorEditBanner } from '../../GoTo/collaboratorGuards';
import { useCollaboratorLock } from '../../GoTo/collaboratorLock';
import { CableCodeField, cableCodeTakenMessage } from '../CableCodeField';
import { BoundaryEditor } from './BoundaryEditor';
import { BranchesEditor } from './BranchesEditor';
import { runTarget } from './runTarget';
import { SegmentsEditor } from './SegmentsEditor';

export function ConnectionProperties({ connection }: { connection: Connection }) {
  const project = useProjectListing();
  const portTypes = usePortTypes();
  const cableTypes = usePhysicalCableTypes();
  const lock = useCollaboratorLock({ type: 'connection', id: connection.id });
  const disabled = lock.locked || !project.canEdit;
  const signal = portTypes.get(connection.type);
  const label = (id: string | null) => project.devices.find((d) => d.id === id)?.label ?? '?';
  const known = !connection.physicalCableTypeId || cableTypes.some((t) => t.id === connection.physicalCableTypeId);
  const [codeRefusal, setCodeRefusal] = useState<string | null>(null);
  const setCode = (code: string) => {
    const verdict = project.setConnectionCode(connection.id, code);
    setCodeRefusal(!verdict.ok && verdict.reason === 'code_taken' ? cableCodeTakenMessage(code) : null);
    return verdict.ok;
  };
  return (
    <div className="connection-properties" data-role="connection-properties">
      <CollaboratorEditBanner editorCount={lock.editors} overridden={lock.overridden} onOverride={lock.onOverride} />
      <GoToButtons target={{ type: 'connection', id: connection.id }} currentView="schematic" />
      <label className="field">
        <span className="field__label">{translate('Codice cavo')}</span>
        <CableCodeField className="field__input" label={translate('Codice cavo')} code={connection.code} disabled={disabled} setCode={setCode} />
      </label>
      {codeRefusal && (
        <p className="status-line status-line--error" role="alert">
          {codeRefusal}
        </p>
      )}
      <p className="schedule-cell__signal">
        <span className="schedule-dot" style={{ background: signal.color }} aria-hidden />
        {signal.label}
      </p>
      {connection.spare ? (
        <>
          <p>{translate('Da: {0}', [connection.fromZone || NO_ZONE])}</p>
          <p>A: {connection.toZone || NO_ZONE}</p>
          <p className="muted">{translate('Cavo spare (nessun dispositivo collegato)')}</p>
        </>
      ) : (
        <>
          <p>{translate('Da: {0}', [label(connection.fromDeviceId)])}</p>
          <p>A: {label(connection.toDeviceId)}</p>
        </>
      )}
      <label className="field">
        <span className="field__label">{translate('Tipo fisico cavo')}</span>
        <select
          className="field__input"
          value={connection.physicalCableTypeId ?? ''}
          disabled={disabled}
          onChange={(e) => project.setConnectionFields(connection.id, { physicalCableTypeId: e.target.value === '' ? null : e.target.value })}
        >
          <option value="">{translate('Non impostato')}</option>
          {!known && <option value={connection.physicalCableTypeId!}>{physicalCableTypeLabel(cableTypes, connection.physicalCableTypeId)}</option>}
          {[...cableTypes].sort((a, b) => naturalCompare(a.label, b.label)).map((t) => <option key={t.id} value={t.id}>{t.label}</option>)}
        </select>
      </label>
      {!connection.spare && (
        <>
          <BranchesEditor connection={connection} disabled={disabled} />
          <SegmentsEditor target={runTarget(project, connection, null)} disabled={disabled} />
          <BoundaryEditor target={runTarget(project, connection, null)} disabled={disabled} />
        </>
      )}
      <button type="button" className="button button--small" disabled={disabled} onClick={() => project.toggleLock(connection.id)}>
        {connection.locked ? translate('🔒 Bloccato — clicca per sbloccare') : translate('🔓 Sblocca per bloccare il percorso manuale')}
      </button>
      {project.editMode && (
        <p className="muted">
          {connection.locked
            ? translate('Sblocca il cavo per poterlo modificare manualmente.')
            : translate('Modalità modifica attiva: trascina i punti gialli, doppio click su un tratto per aggiungerne uno, doppio click su un punto per rimuoverlo.')}
        </p>
      )}
    </div>
  );
}
