// The schematic's sheets for the browser's print, in the print-only container: the current view,
// a print area, or the zones (a cover and the index when there is more than one zone, then one sheet per zone
// with the references of cables that leave it).
import { useMemo } from 'react';
import type { CaptureWindow } from '../../project/records';
import { layoutCables } from '../../routing/layoutJob';
import { CoverPageView, IndexPageView } from '../coverIndex/CoverIndexViews';
import { indexEntriesPerPage, indexVariantOf, splitIndexEntries } from '../coverIndex/indexPages';
import { laidOutDrawing, offPageReferences, type OffPageReference } from './drawings';
import { routingScene, type LaidOutDrawing } from './printLayout';
import { projectTitle, type SchematicInputs } from './schematicStyle';
import { filterZoneLabel, useSchematicInputs } from './schematicScopes';
import { SchematicPrintSheet } from './SchematicPrintSheet';
import { zonePrintRows } from './zoneReadability';

const A3L = { paper: 'A3', orientation: 'landscape' } as const;

/** The current view on one sheet: the schematic under the canvas's zone filter. */
export function PrintSchematicCurrent() {
  const inputs = useSchematicInputs();
  const filter = inputs.currentZoneFilter;
  const { drawing, references } = useMemo(() => {
    const laid = laidOutDrawing({ key: 'full', title: projectTitle(inputs), zoneLabel: null, filter, printArea: null }, inputs.devices, inputs.connections, inputs.zones);
    const { placed, resolveType } = routingScene(laid.devices);
    laid.routes = layoutCables(placed, laid.connections, resolveType);
    return { drawing: laid, references: offPageReferences({ pages: [{ key: 'current', filter }], devices: inputs.devices, connections: inputs.connections, zones: inputs.zones }).get('current') ?? [] };
  }, [inputs, filter]);
  return (
    <div className="print-zone-page" data-role="print-schematic-current">
      <SchematicSheet inputs={inputs} drawing={drawing} references={references} zoneLabel={filterZoneLabel(inputs, filter)} pageInfo={null} />
    </div>
  );
}

/** One print area on its own sheet, framed to the area as its PDF is. */
export function PrintSchematicCaptureWindow({ area }: { area: CaptureWindow }) {
  const inputs = useSchematicInputs();
  const drawing = useMemo(() => {
    const laid = laidOutDrawing({ key: `area:${area.id}`, title: area.name, zoneLabel: area.name, filter: null, printArea: area }, inputs.devices, inputs.connections, inputs.zones);
    const { placed, resolveType } = routingScene(laid.devices);
    laid.routes = layoutCables(placed, laid.connections, resolveType);
    return laid;
  }, [inputs, area]);
  const bounds = { minX: area.x, minY: area.y, maxX: area.x + area.width, maxY: area.y + area.height };
  return (
    <div className="print-zone-page" data-role="print-schematic-capture-window" data-area-id={area.id}>
      <SchematicPrintSheet inputs={inputs} drawing={drawing} title={area.name} zoneLabel={null} pageInfo={null} bounds={bounds} />
    </div>
  );
}

function SchematicSheet({ inputs, drawing, references, zoneLabel, pageInfo }: { inputs: SchematicInputs; drawing: LaidOutDrawing; references: ReadonlyArray<OffPageReference>; zoneLabel: string | null; pageInfo: { current: number; total: number } | null }) {
  return <SchematicPrintSheet inputs={inputs} drawing={drawing} title={projectTitle(inputs)} zoneLabel={zoneLabel} pageInfo={pageInfo} references={references} />;
}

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
      {pages.map(({ row, drawing, references }, i) => (
        <div className="print-zone-page" key={row.key} data-zone={row.key}>
          <SchematicSheet inputs={inputs} drawing={drawing} references={references} zoneLabel={row.label} pageInfo={{ current: first + i + 1, total }} />
        </div>
      ))}
    </div>
  );
}
