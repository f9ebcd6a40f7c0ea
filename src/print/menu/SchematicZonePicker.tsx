// The zone picker of the schematic's export menu: its rows are the zone rows of the project, and
// the zones ticked at first are those whose sheet draws at least one cable.
import { useMemo } from 'react';
import { schematicPdfFileName } from '../../components/files/printFileNames';
import { useZones } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { visibleConnections, zoneRows } from '../../project/zones';
import type { SetPrintRequest } from '../engine/printRequestSlots';
import { ExportZonePickerDialog } from './ExportZonePickerDialog';

export function SchematicZonePicker({ setPrintRequest, onClose }: { setPrintRequest: SetPrintRequest; onClose: () => void }) {
  const { devices, connections, titleBlock } = useProject();
  const zones = useZones();
  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  const withCables = useMemo(() => {
    const keys = rows.filter((row) => visibleConnections(devices, connections, [row.key]).length > 0).map((row) => row.key);
    return keys.length > 0 ? keys : null;
  }, [rows, devices, connections]);
  return (
    <ExportZonePickerDialog
      rows={rows}
      defaultKeys={withCables}
      onClose={onClose}
      onConfirm={(format, zoneKeys) =>
        setPrintRequest('allZones', { format, filename: format === 'pdf' ? schematicPdfFileName('selectedZones', titleBlock.projectName) : '', zoneKeys, choices: null })
      }
    />
  );
}
