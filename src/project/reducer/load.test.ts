import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setZones } from '../catalogue/stores';
import { ProjectStoreCore } from '../storeCore';
import { cable, device, installSyntheticTypes } from '../testFixtures';
import { NO_ZONE } from '../zones';

const zones = [
  { id: 'zone-regia', name: 'Regia' },
  { id: 'zone-palco', name: 'Palco' },
];
const document = {
  devices: [
    device('switch', 'test-box-1u', { zone: 'Regia', zoneId: 'zone-regia' }),
    device('camera', 'test-box-1u', { zone: 'Palco', zoneId: 'zone-palco' }),
    device('loose', 'test-box-1u', { zone: '' }),
  ],
  connections: [cable('lan-1', ['switch', 'p1'], ['camera', 'p1'])],
};
type Document = typeof document;

/** An open project where the user shows two zones and the no-zone row and has selected something. */
function openWithEditorState(select: (core: ProjectStoreCore) => void) {
  setZones(zones);
  const core = new ProjectStoreCore(document);
  core.dispatch({ type: 'SET_ZONE_FILTER', zones: ['zone-regia', 'zone-palco', NO_ZONE] });
  select(core);
  return core;
}

const withoutPalco = (doc: Document): Document => ({
  devices: doc.devices.filter((d) => d.id !== 'camera'),
  connections: [],
});

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('bringing in a remote revision', () => {
  it.each([
    ['keeps the zone filter and the selected device when both still exist', (doc: Document) => doc, { kind: 'device', id: 'switch' }, ['zone-regia', 'zone-palco', NO_ZONE], { kind: 'device', id: 'switch' }],
    ['drops only the zone that is gone, and a selected device still there stays selected', (doc: Document) => (setZones([zones[0]]), withoutPalco(doc)), { kind: 'device', id: 'switch' }, ['zone-regia', NO_ZONE], { kind: 'device', id: 'switch' }],
    ['drops the selection of a device that was deleted', withoutPalco, { kind: 'device', id: 'camera' }, ['zone-regia', 'zone-palco', NO_ZONE], null],
    ['keeps a selected cable that still exists', (doc: Document) => doc, { kind: 'connection', id: 'lan-1' }, ['zone-regia', 'zone-palco', NO_ZONE], { kind: 'connection', id: 'lan-1' }],
    ['drops a selected cable that was deleted', (doc: Document) => ({ ...doc, connections: [] }), { kind: 'connection', id: 'lan-1' }, ['zone-regia', 'zone-palco', NO_ZONE], null],
    ['drops the no-zone row once no device is without a zone', (doc: Document) => ({ ...doc, devices: doc.devices.filter((d) => d.id !== 'loose') }), { kind: 'device', id: 'switch' }, ['zone-regia', 'zone-palco'], { kind: 'device', id: 'switch' }],
  ])('%s', (_name, remote, selection, filter, kept) => {
    const core = openWithEditorState((c) => c.dispatch({ type: 'SELECT', selection }));
    core.dispatch({ type: 'LOAD_PROJECT', data: remote(document), keepEditorState: true });
    expect(core.getState().zoneFilter).toEqual(filter);
    expect(core.getState().selection).toEqual(kept);
    expect(core.getState().selectedDeviceIds).toEqual(kept?.kind === 'device' ? [kept.id] : []);
  });

  it('keeps the devices of a multiple selection that still exist, the last one as the selection', () => {
    const core = openWithEditorState((c) => c.dispatch({ type: 'SET_DEVICE_SELECTION', ids: ['switch', 'loose', 'camera'] }));
    core.dispatch({ type: 'LOAD_PROJECT', data: withoutPalco(document), keepEditorState: true });
    expect(core.getState().selectedDeviceIds).toEqual(['switch', 'loose']);
    expect(core.getState().selection).toEqual({ kind: 'device', id: 'loose' });
  });

  it('keeps the editing mode and the hidden signal types, and leaves a segment pick whose cable is gone', () => {
    const core = openWithEditorState((c) => {
      c.dispatch({ type: 'SELECT', selection: { kind: 'connection', id: 'lan-1' } });
      c.dispatch({ type: 'TOGGLE_CABLE_TYPE_VISIBILITY', cableType: 'audio' });
      c.dispatch({ type: 'SET_BOUNDARY_PICK_MODE', value: true });
    });
    core.dispatch({ type: 'LOAD_PROJECT', data: document, keepEditorState: true });
    expect(core.getState()).toMatchObject({ boundaryPickMode: true, hiddenCableTypes: ['audio'] });
    core.dispatch({ type: 'LOAD_PROJECT', data: { ...document, connections: [] }, keepEditorState: true });
    expect(core.getState()).toMatchObject({ boundaryPickMode: false, selection: null, hiddenCableTypes: ['audio'] });
  });

  it('without being asked to keep it, loading starts the editor afresh', () => {
    const core = openWithEditorState((c) => c.dispatch({ type: 'SELECT', selection: { kind: 'device', id: 'switch' } }));
    core.dispatch({ type: 'LOAD_PROJECT', data: document });
    expect(core.getState()).toMatchObject({ zoneFilter: [], selection: null, selectedDeviceIds: [] });
  });
});
