// The zone pages for the browser's print, in the print-only container: a cover and the index when
// there is more than one zone, then one sheet per zone with the references of cables that leave it.
import { useMemo } from 'react';
import { layoutCables } from '../../routing/layoutJob';
import { CoverPageView, IndexPageView } from '../coverIndex/CoverIndexViews';
import { indexEntriesPerPage, indexVariantOf, splitIndexEntries } from '../coverIndex/indexPages';
import { PrintSheetView } from '../views/PrintSheetView';
import { drawingBounds, laidOutDrawing, offPageReferences, signalTypesInUse } from './drawings';
import { routingScene } from './printLayout';
import { projectTitle, schematicStyle } from './schematicPages';
import { useSchematicInputs } from './schematicScopes';
import { SchematicSheetSvg } from './SchematicSheetSvg';
import { zonePrintRows } from './zoneReadability';

const A3L = { paper: 'A3', orientation: 'landscape' } as const;

export function PrintSchematicZones({ zoneKeys }: { zoneKeys: ReadonlyArray<string> | null }) {
  const inputs = useSchematicInputs();
  const pages = useMemo(() => {
    const rows = zonePrintRows(inputs, zoneKeys);
    const references = offPageReferences({ pages: rows.map((r) => ({ key: r.key, filter: [r.key] })), devices: inputs.devices, connections: inputs.connections, zones: inputs.zones });
    return rows.map((row) => {
      const drawing = laidOutDrawing({ key: `zone:${row.key}`, title: row.label, zoneLabel: row.label, filter: [row.key], printArea: null }, inputs.devices, inputs.connections, inputs.zones);
      const { placed, resolveType } = routingScene(drawing.devices);
      drawing.routes = layoutCables(placed, drawing.connections, resolveType);
      return { row, drawing, references: references.get(row.key) ?? [] };
    });
  }, [inputs, zoneKeys]);
  const style = schematicStyle(inputs);
  const leading = pages.length > 1;
  const capacity = indexEntriesPerPage(A3L, indexVariantOf(inputs.titleBlock));
  const indexPages = leading ? Math.max(1, Math.ceil(pages.length / capacity)) : 0;
  const first = leading ? 1 + indexPages : 0;
  const total = pages.length + first;
  const chunks = leading ? splitIndexEntries(pages.map((p) => p.row.label), first + 1, indexPages) : [];
  return (
    <div data-role="print-schematic-zones">
      {leading && (
        <div className="print-zone-page">
          <CoverPageView sectionTitle="System Schematic" />
        </div>
      )}
      {chunks.map((entries, n) => (
        <div className="print-zone-page" key={`index-${n}`}>
          <IndexPageView sectionTitle="System Schematic" entries={entries} ownPage={2 + n} totalPages={total} />
        </div>
      ))}
      {pages.map(({ row, drawing, references }, i) => {
        const bounds = drawingBounds(drawing, style.cableTextScale);
        const types = signalTypesInUse(drawing.connections).map((id) => ({ id, label: inputs.portTypes.get(id)?.label ?? id, color: inputs.portTypes.get(id)?.color ?? '#64748b' }));
        return (
          <div className="print-zone-page" key={row.key} data-zone={row.key}>
            <PrintSheetView title={projectTitle(inputs)} zoneLabel={row.label} pageInfo={{ current: first + i + 1, total }} typesInUse={types} legendStrip bodyPaddingMm={{ top: 8, right: 8, bottom: 3, left: 8 }}>
              {bounds && <SchematicSheetSvg drawing={drawing} viewport={bounds} style={style} references={references} />}
            </PrintSheetView>
          </div>
        );
      })}
    </div>
  );
}
