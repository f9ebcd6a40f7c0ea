// Project settings: the title block and the settings that steer cable codes.

import { getFloors, getZones } from '../catalogue/stores';
import { applyCableCodePlan, applyLocalCableTag, regenerateCableCodes, type CableCodePlan } from '../cables/codes';
import type { CodeFormatPart, ProjectState } from '../records';
import { finite, isObject, type Payload } from './util';

function regenerate(state: ProjectState): ProjectState {
  const connections = regenerateCableCodes(
    state.connections,
    state.devices,
    state.cableNumberingMode,
    getZones(),
    state.localCableTagEnabled,
    state.codeFormat,
    getFloors(),
    state.tricicloBlockSize,
  );
  const changed = connections.some((c, i) => c !== state.connections[i]);
  return changed ? { ...state, connections } : state;
}

const isCodeFormat = (v: unknown): v is CodeFormatPart[] =>
  Array.isArray(v) && v.every((p) => isObject(p) && (p.source === 'zone' || p.source === 'floor') && ['initials', 'firstLetter', 'manual'].includes(p.style as string));

export function reduceSettings(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'SET_TITLE_BLOCK': {
      if (!isObject(a.patch)) return state;
      const patch = a.patch;
      if (!Object.entries(patch).some(([k, v]) => !Object.is(state.titleBlock[k], v))) return state;
      return { ...state, titleBlock: { ...state.titleBlock, ...patch } };
    }
    case 'SET_CABLE_NUMBERING_MODE': {
      if (a.mode !== 'zone' && a.mode !== 'triciclo') return state;
      const mode: ProjectState['cableNumberingMode'] = a.mode;
      const next: ProjectState = state.cableNumberingMode === mode ? state : { ...state, cableNumberingMode: mode };
      return a.regenerateExisting === true ? regenerate(next) : next;
    }
    case 'SET_LOCAL_CABLE_TAG_ENABLED': {
      if (typeof a.enabled !== 'boolean') return state;
      const connections = applyLocalCableTag(state.connections, state.devices, a.enabled, getZones(), state.codeFormat, getFloors());
      if (a.enabled === state.localCableTagEnabled && connections === state.connections) return state;
      return { ...state, localCableTagEnabled: a.enabled, connections };
    }
    case 'SET_CODE_FORMAT': {
      if (!isCodeFormat(a.codeFormat)) return state;
      const same = JSON.stringify(a.codeFormat) === JSON.stringify(state.codeFormat);
      const next = same ? state : { ...state, codeFormat: a.codeFormat };
      return a.regenerateExisting === true ? regenerate(next) : next;
    }
    case 'SET_TRICICLO_BLOCK_SIZE': {
      if (!finite(a.size) || a.size < 1) return state;
      const size = Math.floor(a.size);
      const next = size === state.tricicloBlockSize ? state : { ...state, tricicloBlockSize: size };
      return a.regenerateExisting === true ? regenerate(next) : next;
    }
    case 'SET_CABLE_CODE_TEMPLATE': {
      const template = a.template ?? null;
      if (template !== null && !(isObject(template) && Array.isArray(template.tokens))) return state;
      if (JSON.stringify(template) === JSON.stringify(state.cableCodeTemplate)) return state;
      return { ...state, cableCodeTemplate: template as ProjectState['cableCodeTemplate'] };
    }
    case 'APPLY_CABLE_CODE_REGENERATION': {
      const result = applyCableCodePlan(state.connections, a.plan as CableCodePlan);
      return result.ok && result.connections !== state.connections ? { ...state, connections: result.connections } : state;
    }
    default:
      return state;
  }
}
