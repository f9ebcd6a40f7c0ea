// The plan tools for moving the plan's content onto the architect's next revision.
import { useCallback, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import {
  useDeviceLayoutFloors,
  useDeviceLayoutJunctions,
  useDeviceLayoutRoutes,
  useDeviceLayoutZones,
  useDrawings,
} from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { sizeOnDrawing } from '../cad/cadItems';
import { asDrawing } from '../drawing/model';
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';
import { DrawingAlignmentWizard } from './DrawingAlignmentWizard';

export function useAlignmentTools(context: PlanToolContext): PlanToolGroup {
  const project = useProject();
  const records = useDrawings();
  const drawings = useMemo(() => records.map((r) => asDrawing(r)), [records]);
  const zones = useDeviceLayoutZones();
  const floors = useDeviceLayoutFloors();
  const junctions = useDeviceLayoutJunctions();
  const routes = useDeviceLayoutRoutes();
  const [sourceId, setSourceId] = useState<string | null>(null);
  const { setTool, activateDrawing } = context;

  const sizeOn = useCallback(
    (device: Device, drawingId: string) => sizeOnDrawing(device, getEffectiveDeviceTypeCached(device), drawings.find((d) => d.id === drawingId) ?? null),
    [drawings],
  );
  const onApplied = useCallback(
    (targetId: string) => {
      setSourceId(null);
      activateDrawing?.(targetId);
      setTool('pan');
    },
    [activateDrawing, setTool],
  );

  const source = sourceId ? drawings.find((d) => d.id === sourceId) ?? null : null;
  const offered = drawings.length > 1 && context.drawing.id !== '';
  return {
    sections: offered
      ? {
          drawing: (
            <button type="button" className="button" data-role="align-revision" onClick={() => setSourceId(context.drawing.id)}>
              {translate('🧭 Allinea nuova revisione')}
            </button>
          ),
        }
      : undefined,
    dialogs:
      sourceId !== null ? (
        <DrawingAlignmentWizard
          // A source deleted meanwhile still names the wizard; the wizard then stops with its message.
          source={source ?? { ...context.drawing, id: sourceId }}
          drawings={drawings}
          devices={project.devices}
          connections={project.connections}
          zones={zones}
          floors={floors}
          junctions={junctions}
          routes={routes}
          sizeOn={sizeOn}
          project={project}
          onClose={() => setSourceId(null)}
          onApplied={onApplied}
        />
      ) : undefined,
  };
}
