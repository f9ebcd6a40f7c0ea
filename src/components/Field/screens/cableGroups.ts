// A cable as the field lists show it: its schedule rows grouped, the origin and every destination.
import { translate } from '../../../i18n';
import type { Connection } from '../../../project/records';
import type { CableScheduleRow } from '../../CableList/cableRows';
import type { FieldContext } from '../fieldContext';

export interface CableGroup {
  connectionId: string;
  connection: Connection;
  code: string;
  rows: CableScheduleRow[];
  branches: number;
  signalLabel: string;
}

export function cableGroups(connections: ReadonlyArray<Connection>, context: Pick<FieldContext, 'rowsByConnection'>): CableGroup[] {
  return connections.map((connection) => {
    const rows = context.rowsByConnection.get(connection.id) ?? [];
    return {
      connectionId: connection.id,
      connection,
      code: typeof connection.code === 'string' ? connection.code : '',
      rows,
      branches: rows.filter((r) => r.isBranchRow).length,
      signalLabel: rows[0]?.signalLabel ?? '',
    };
  });
}

export function cableGroupTexts(group: CableGroup): { title: string; ends: string } {
  const title = group.code || translate('(senza codice)');
  if (group.rows.length === 0) return { title, ends: '' };
  return { title, ends: `${group.rows[0].from.deviceLabel} → ${group.rows.map((r) => r.to.deviceLabel).join(', ')}` };
}
