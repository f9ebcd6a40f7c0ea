// What a batch does, told as seven counters and one step per operation; the proposals screens turn
// the steps into text, so a step holds what the person needs to judge the change and nothing else.

import type { CableFieldName, RackColumn } from '../agentOps';

export interface RackSlotView {
  readonly rackId: string | null;
  readonly rackName: string | null;
  readonly rackPosition: number | null;
  readonly rackColumn: RackColumn;
}

export interface CableEndView {
  readonly deviceId: string;
  readonly deviceLabel: string;
  readonly portId: string;
  readonly portLabel: string;
}

export type BatchStep =
  | { readonly op: 'createFloor'; readonly name: string }
  | { readonly op: 'createZone'; readonly name: string }
  | { readonly op: 'createRack'; readonly name: string; readonly totalU: number }
  | { readonly op: 'addDevice'; readonly id: string; readonly label: string; readonly typeId: string; readonly zone: string }
  | { readonly op: 'renameDevice'; readonly id: string; readonly from: string; readonly to: string }
  | { readonly op: 'setDeviceZone'; readonly id: string; readonly label: string; readonly from: string; readonly to: string }
  | { readonly op: 'setRackSlot'; readonly id: string; readonly label: string; readonly from: RackSlotView; readonly to: RackSlotView }
  | { readonly op: 'addConnection'; readonly id: string; readonly code: string; readonly signalType: string; readonly from: CableEndView; readonly to: CableEndView }
  | {
      readonly op: 'setConnectionFields';
      readonly id: string;
      readonly code: string;
      readonly fields: ReadonlyArray<{ readonly name: CableFieldName; readonly from: unknown; readonly to: unknown }>;
    };

export interface EffectCounts {
  devicesAdded: number;
  connectionsAdded: number;
  devicesChanged: number;
  connectionsChanged: number;
  zonesAdded: number;
  racksAdded: number;
  floorsAdded: number;
}

export type Effects = Readonly<EffectCounts> & { readonly steps: ReadonlyArray<BatchStep> };

export const noEffects = (): EffectCounts => ({
  devicesAdded: 0,
  connectionsAdded: 0,
  devicesChanged: 0,
  connectionsChanged: 0,
  zonesAdded: 0,
  racksAdded: 0,
  floorsAdded: 0,
});

/** Counters and steps, frozen all the way down: a preview can be shown and hashed but never edited. */
export function frozenEffects(counts: EffectCounts, steps: BatchStep[]): Effects {
  for (const step of steps) {
    for (const value of Object.values(step)) {
      if (Array.isArray(value)) value.forEach((entry) => Object.freeze(entry));
      if (typeof value === 'object' && value !== null) Object.freeze(value);
    }
    Object.freeze(step);
  }
  return Object.freeze({ ...counts, steps: Object.freeze(steps) });
}
