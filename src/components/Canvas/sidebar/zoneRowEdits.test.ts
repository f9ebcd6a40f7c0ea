import { describe, expect, it, vi } from 'vitest';
import { device } from '../../../project/testFixtures';
import { cable } from '../../../project/testFixtures';
import { NO_ZONE } from '../../../project/zones';
import { parseSidebarWidth, clampSidebarWidth } from './sidebarWidth';
import { deleteDeviceQuestion, dropDeviceOnRow, pinState, releaseZoneDevices, renameMembers, rowContents, togglePins } from './zoneRowEdits';

const zones = [
  { id: 'z-regia', name: 'Regia' },
  { id: 'z-palco-1', name: 'Palco' },
  { id: 'z-palco-2', name: 'Palco' },
];
const editor = () => ({ setDeviceZone: vi.fn(), unpinDeviceFromZone: vi.fn(), pinDeviceToZone: vi.fn() });

describe('sidebar width', () => {
  it.each([
    [null, 288],
    ['500', 288],
    ['abc', 288],
    ['219', 288],
    ['220', 220],
    ['333', 333],
  ])('a stored %s opens at %d', (raw, width) => {
    expect(parseSidebarWidth(raw)).toBe(width);
  });
  it('a drag stops at the bounds', () => {
    expect(clampSidebarWidth(900)).toBe(480);
    expect(clampSidebarWidth(10)).toBe(220);
  });
});

describe('zone rows', () => {
  const mixer = device('mixer', 'audio-mixer', { label: 'Mixer 10', zone: 'Regia', zoneId: 'z-regia' });
  const cam = device('cam', 'ptz-camera', { label: 'Mixer 9', zone: 'Regia', zoneId: 'z-regia' });
  const loose = device('loose', 'speaker-mono', { label: 'Diffusore', zone: 'Palco', zoneId: null });
  const guest = device('guest', 'speaker-mono', { label: 'Ospite', zone: '', zoneId: null, extraZones: ['z-regia'] });

  it('lists members in natural order, ambiguous free-text members on every matching row, and borrowed devices', () => {
    const contents = rowContents([mixer, cam, loose, guest], zones);
    expect(contents.get('z-regia')!.members.map((m) => m.device.label)).toEqual(['Mixer 9', 'Mixer 10']);
    expect(contents.get('z-regia')!.borrowed.map((d) => d.id)).toEqual(['guest']);
    expect(contents.get('z-palco-1')!.members).toEqual([{ device: loose, ambiguous: true }]);
    expect(contents.get(NO_ZONE)!.members.map((m) => m.device.id)).toEqual(['guest']);
  });

  it('a device dropped on its own home row changes nothing; on another it takes that zone', () => {
    const e = editor();
    expect(dropDeviceOnRow(mixer, 'z-regia', zones, e)).toBe(false);
    expect(dropDeviceOnRow(mixer, 'z-palco-2', zones, e)).toBe(true);
    expect(e.setDeviceZone.mock.calls).toEqual([['mixer', 'Palco', 'z-palco-2']]);
  });

  it('a rename reaches the unambiguous members only; a deleted zone releases members and unpins borrowed ones', () => {
    const contents = rowContents([mixer, loose, guest], zones);
    const e = editor();
    renameMembers([...contents.get('z-regia')!.members, ...contents.get('z-palco-1')!.members], { id: 'z-regia', name: 'Regia video' }, e);
    expect(e.setDeviceZone.mock.calls).toEqual([['mixer', 'Regia video', 'z-regia']]);
    const released = editor();
    releaseZoneDevices(contents.get('z-regia'), 'z-regia', released);
    expect(released.setDeviceZone.mock.calls).toEqual([['mixer', '', null]]);
    expect(released.unpinDeviceFromZone.mock.calls).toEqual([['guest', 'z-regia']]);
  });

  it('pins a device into every zone on screen, or takes it out of those it is pinned to', () => {
    const e = editor();
    expect(pinState(loose, ['z-regia', 'z-palco-2'])).toBe('pin');
    togglePins(loose, ['z-regia', 'z-palco-2'], e);
    expect(e.pinDeviceToZone.mock.calls).toEqual([['loose', 'z-regia'], ['loose', 'z-palco-2']]);
    const out = editor();
    togglePins(guest, ['z-regia', 'z-palco-2'], out);
    expect(out.unpinDeviceFromZone.mock.calls).toEqual([['guest', 'z-regia']]);
  });

  it('asks before deleting a device, naming its cables', () => {
    const cables = [cable('c1', ['mixer', 'a'], ['cam', 'b']), cable('c2', ['cam', 'c'], ['mixer', 'd'])];
    expect(deleteDeviceQuestion(mixer, cables)).toBe('Eliminare "Mixer 10" dal progetto? Verranno rimossi anche i suoi 2 collegamenti.');
    expect(deleteDeviceQuestion(loose, cables)).toBe('Eliminare "Diffusore" dal progetto?');
  });
});
