// What an export job prints: one scope per kind of request a view can make.
import type { CaptureWindow } from '../../project/records';

export type ExportScope =
  | { kind: 'schematicCurrent' }
  | { kind: 'schematicCaptureWindow'; window: CaptureWindow }
  | { kind: 'schematicAllZones'; zoneKeys: string[] | null; choices: unknown }
  | { kind: 'schematicPlan'; settings: unknown }
  | { kind: 'rack'; scope: unknown; plan?: unknown }
  | { kind: 'dinPanel'; scope: unknown }
  | { kind: 'frontPanel'; scope: unknown }
  | { kind: 'deviceLayout'; plan?: unknown }
  | { kind: 'cableList'; options: unknown }
  | { kind: 'equipmentSchedule' }
  | { kind: 'commissioning' }
  | { kind: 'fullProject'; choices: unknown };

export type ExportScopeKind = ExportScope['kind'];
