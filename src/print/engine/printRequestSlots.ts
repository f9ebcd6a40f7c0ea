// The print request slots of an open project: one per printable scope, each holding at most one
// request. A slot's request runs as soon as it is set and the slot clears when it has finished;
// replacing a request or leaving the project withdraws the one before.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { CaptureWindow } from '../../project/records';
import type { ExportScope } from './exportScope';
import { runPrintRequest, type PrintRequest } from './printRequests';

export interface PrintRequestPayloads {
  allZones: { zoneKeys: string[] | null; choices: unknown };
  fullProject: { choices: unknown };
  deviceLayout: { plan?: unknown };
  rack: { scope: unknown; plan?: unknown };
  dinPanel: { scope: unknown };
  frontPanel: { scope: unknown };
  cableList: { options: unknown };
  captureWindow: { window: CaptureWindow };
  schematicCurrent: Record<never, never>;
  equipmentSchedule: Record<never, never>;
  commissioning: Record<never, never>;
}

export type PrintSlot = keyof PrintRequestPayloads;
export type SlotRequest<S extends PrintSlot> = PrintRequest & PrintRequestPayloads[S];
export type PrintRequests = { [S in PrintSlot]: SlotRequest<S> | null };
export type SetPrintRequest = <S extends PrintSlot>(slot: S, request: SlotRequest<S> | null) => void;

const SCOPE_OF: { [S in PrintSlot]: (request: SlotRequest<S>) => ExportScope } = {
  allZones: (r) => ({ kind: 'schematicAllZones', zoneKeys: r.zoneKeys, choices: r.choices }),
  fullProject: (r) => ({ kind: 'fullProject', choices: r.choices }),
  deviceLayout: (r) => ({ kind: 'deviceLayout', plan: r.plan }),
  rack: (r) => ({ kind: 'rack', scope: r.scope, plan: r.plan }),
  dinPanel: (r) => ({ kind: 'dinPanel', scope: r.scope }),
  frontPanel: (r) => ({ kind: 'frontPanel', scope: r.scope }),
  cableList: (r) => ({ kind: 'cableList', options: r.options }),
  captureWindow: (r) => ({ kind: 'schematicCaptureWindow', window: r.window }),
  schematicCurrent: () => ({ kind: 'schematicCurrent' }),
  equipmentSchedule: () => ({ kind: 'equipmentSchedule' }),
  commissioning: () => ({ kind: 'commissioning' }),
};

const EMPTY: PrintRequests = Object.freeze({
  allZones: null,
  fullProject: null,
  deviceLayout: null,
  rack: null,
  dinPanel: null,
  frontPanel: null,
  cableList: null,
  captureWindow: null,
  schematicCurrent: null,
  equipmentSchedule: null,
  commissioning: null,
});

export function usePrintRequestSlots(): { requests: PrintRequests; setPrintRequest: SetPrintRequest } {
  const [requests, setRequests] = useState<PrintRequests>(EMPTY);
  const withdraw = useRef(new Map<PrintSlot, () => void>());

  const setPrintRequest = useCallback<SetPrintRequest>((slot, request) => {
    withdraw.current.get(slot)?.();
    withdraw.current.delete(slot);
    setRequests((current) => ({ ...current, [slot]: request }));
    if (!request) return;
    const clear = () => {
      withdraw.current.delete(slot);
      setRequests((current) => (current[slot] === request ? { ...current, [slot]: null } : current));
    };
    const makeScope = SCOPE_OF[slot] as (r: typeof request) => ExportScope;
    withdraw.current.set(slot, runPrintRequest(request, clear, makeScope));
  }, []);

  useEffect(() => {
    const pending = withdraw.current;
    return () => {
      pending.forEach((cancel) => cancel());
      pending.clear();
    };
  }, []);
  return { requests, setPrintRequest };
}
