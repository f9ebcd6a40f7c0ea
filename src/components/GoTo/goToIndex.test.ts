import { describe, expect, it } from 'vitest';
import { buildGoToIndex, goToDestinations, type GoToLists } from './goToIndex';
import { fieldRouteKey, fieldRouteReducer, INITIAL_FIELD_STACK, type FieldRoute } from './fieldRoutes';

const lists: GoToLists = {
  devices: [
    { id: 'rack-box', rackId: 'r1' },
    { id: 'card', containerId: 'rack-box', layoutDrawingId: 'plan-1' },
    { id: 'hidden', hideFromSchematic: true },
    { id: 'switch' },
  ],
  connections: [{ id: 'c1' }],
  racks: [{ id: 'r1' }],
  zoneKeys: ['z1'],
  issues: [{ id: 'i1' }],
  subnets: [{ id: 's1' }],
  vlans: [{ id: 'v1' }],
  revisions: [{ id: 'rev1' }],
  networkInterfaces: [{ deviceId: 'switch' }],
};

describe('goToDestinations', () => {
  const index = buildGoToIndex(lists);
  it.each([
    [{ type: 'device', id: 'card' }, ['schematic', 'rack', 'deviceLayout', 'field']],
    [{ type: 'device', id: 'hidden' }, ['field']],
    [{ type: 'device', id: 'switch' }, ['schematic', 'network', 'field']],
    [{ type: 'device', id: 'gone' }, []],
    [{ type: 'connection', id: 'c1' }, ['cableList', 'schematic', 'field']],
    [{ type: 'connection', id: 'c2' }, []],
    [{ type: 'rack', id: 'r1' }, ['rack', 'field']],
    [{ type: 'zone', id: 'z1' }, ['schematic', 'field']],
    [{ type: 'issue', id: 'i1' }, ['field']],
    [{ type: 'subnet', id: 's1' }, ['network', 'field']],
    [{ type: 'vlan', id: 'v1' }, ['network', 'field']],
    [{ type: 'revision', id: 'rev1' }, ['history']],
    [{ type: 'lifecycle', id: 'anything' }, ['history']],
    [{ type: 'planet', id: 'x' }, []],
    [{ type: 'device', id: '' }, []],
  ])('%j goes to %j', (target, expected) => {
    expect(goToDestinations(target as never, index)).toEqual(expected);
  });

  it('offers nothing without an index', () => {
    expect(goToDestinations({ type: 'lifecycle', id: 'x' }, null)).toEqual([]);
  });
});

describe('fieldRouteReducer', () => {
  const device: FieldRoute = { screen: 'device', id: 'd1' };
  const zone: FieldRoute = { screen: 'zone', id: 'z1' };
  const deep: FieldRoute[] = [{ screen: 'home' }, { screen: 'devices' }, device];

  it.each([
    ['push of the route on top', deep, { type: 'push', route: device }, deep],
    ['push without id', deep, { type: 'push', route: { screen: 'device' } }, deep],
    ['push', INITIAL_FIELD_STACK, { type: 'push', route: device }, [{ screen: 'home' }, device]],
    ['replace on home', INITIAL_FIELD_STACK, { type: 'replace', route: zone }, [{ screen: 'home' }, zone]],
    ['replace of the top', deep, { type: 'replace', route: zone }, [{ screen: 'home' }, { screen: 'devices' }, zone]],
    ['back', deep, { type: 'back' }, deep.slice(0, 2)],
    ['back on home', INITIAL_FIELD_STACK, { type: 'back' }, INITIAL_FIELD_STACK],
    ['home', deep, { type: 'home' }, [{ screen: 'home' }]],
    ['open from three deep', deep, { type: 'open', route: zone }, [{ screen: 'home' }, zone]],
    ['open home', deep, { type: 'open', route: { screen: 'home' } }, [{ screen: 'home' }]],
    ['open of an unknown screen', deep, { type: 'open', route: { screen: 'planet' } }, deep],
    ['an unknown action', deep, { type: 'jump' }, deep],
  ] as const)('%s', (_, stack, action, expected) => {
    expect(fieldRouteReducer(stack as FieldRoute[], action as never)).toEqual(expected);
  });

  it('keys entity routes by object and list routes by screen', () => {
    expect(fieldRouteKey(device)).toBe('device:d1');
    expect(fieldRouteKey({ screen: 'issues' })).toBe('issues');
  });
});
