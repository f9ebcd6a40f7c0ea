import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, setCustomDeviceTypes } from '../../library/libraryEntries';
import type { DeviceType } from '../../library/types';
import type { NetworkInterface, SwitchPort } from '../../project/records';
import { cable, device, project, SYNTHETIC_TYPES } from '../../project/testFixtures';
import { planDeviceTypeReplacement, type ReplacementSummary } from '../../project/typeReplacement';
import { blockerText, confirmMoveText, oldPortName, refusalText, summaryTexts, usesText } from './replacementTexts';

const port = (id: string, type = 'lan', extra = {}) => ({ id, label: id.toUpperCase(), type, side: 'left', offset: 0.5, ...extra });
const NEW_TYPE: DeviceType = { id: 'test-new', name: 'Test new', category: 'custom', width: 100, height: 60, color: '#224466', ru: 1, ports: [port('n1'), port('n2'), port('p1'), port('v', 'video')] };

beforeEach(() => {
  resetLibraryEntries();
  setCustomDeviceTypes([...SYNTHETIC_TYPES, NEW_TYPE]);
});

const iface = (id: string, portId: string): NetworkInterface => ({ id, deviceId: 'a', portId, name: '' }) as NetworkInterface;
const switchRecord = (portId: string, mode: SwitchPort['mode']): SwitchPort => ({ id: `sp-${portId}`, deviceId: 'a', portId, mode, untaggedVlanId: null, taggedVlanIds: [], notes: '' });

/** Device a (1U box) with cables on p1 and p2, an interface on p2 and a configured switch port on p3. */
const cabled = (aFields = {}) =>
  project({
    devices: [device('a', 'test-box-1u', aFields), device('b')],
    connections: [cable('c1', ['a', 'p1'], ['b', 'p1']), cable('c2', ['b', 'p2'], ['a', 'p2'])],
  });
const plan = (s: ReturnType<typeof cabled>, extra = {}) => planDeviceTypeReplacement(s, { deviceId: 'a', newTypeId: 'test-new', ...extra });
const namesOf = (p: ReturnType<typeof plan>) => {
  const names = new Map(p.rows.map((r) => [r.oldPortId, oldPortName(r)]));
  return (id: string) => names.get(id) ?? id;
};

describe('what the dialog says about a refused plan', () => {
  it.each([
    ['a device in a drawer', { containerId: 'acc' }, {}, 'Il dispositivo è contenuto in un altro: la sostituzione non è supportata.'],
    ['a device with its own ports', { customPorts: [] }, {}, 'Il dispositivo ha porte personalizzate: la sostituzione non è supportata.'],
    ['the product it already has', {}, { fromTypeId: 'test-new' }, 'Il dispositivo usa già questo prodotto.'],
    ['a product gone from the library', {}, { newTypeId: 'gone' }, 'Il nuovo prodotto non è più disponibile.'],
    ['a plan the library changed since', {}, { fingerprint: 'old' }, "La definizione di un prodotto è cambiata: riapri la finestra per ricontrollare l'anteprima."],
  ])('%s', (_name, fields, req, text) => {
    const refused = plan(cabled(fields), req);
    expect(refused.refusal).not.toBeNull();
    expect(refusalText(refused.refusal!)).toBe(text);
  });

  it('reads a store refusal it does not know as "not applied", and a read-only project as such', () => {
    expect(refusalText('rack_conflict')).toBe('La sostituzione non è stata applicata: riprova.');
    expect(refusalText('not_editable')).toBe('Non hai i permessi per modificare questo progetto.');
  });
});

describe('what the dialog says about blockers', () => {
  it.each([
    ['a used port without destination', {}, { portMap: { p1: 'p1' } }, ['La porta P2 (p2) è in uso: scegli dove spostarla.']],
    ['two ports on one destination', {}, { portMap: { p1: 'n1', p2: 'n1' } }, ["La porta P2 (p2) e un'altra porta puntano alla stessa destinazione."]],
    ['a destination the product lacks', {}, { portMap: { p1: 'p1', p2: 'zz' } }, ['La destinazione scelta per la porta P2 (p2) non esiste.']],
    ['a move onto another kind of port', {}, { portMap: { p1: 'v', p2: 'n2' } }, ['Conferma la differenza per la porta P1 (p1).']],
    ['a customisation without a choice', { customModel: 'X' }, { portMap: { p1: 'p1', p2: 'n2' } }, ['Scegli se mantenere o ripristinare: Marca, modello, codice e descrizione.']],
  ])('%s', (_name, fields, req, texts) => {
    const p = plan(cabled(fields), req);
    expect(p.blockers.map((b) => blockerText(b, namesOf(p)))).toEqual(texts);
  });

  it('names network moves and lost switch configuration, and shows an unknown code as it is', () => {
    const s = { ...cabled(), networkInterfaces: [iface('i1', 'p2')], switchPorts: [switchRecord('p3', 'access')] };
    const p = plan(s, { portMap: { p1: 'p1', p2: 'v', p3: 'n1' }, confirmedPorts: ['p2'] });
    expect(p.blockers.map((b) => blockerText(b, namesOf(p)))).toEqual([
      'La destinazione scelta per la porta P2 (p2) non è una porta di rete.',
      'Il nuovo prodotto non è uno switch: la configurazione delle porte (VLAN) andrebbe persa.',
    ]);
    expect(blockerText({ code: 'something_new' }, String)).toBe('something_new');
  });
});

describe('what the dialog shows of the used ports', () => {
  it('lists the uses of a port and marks a port the present product no longer has', () => {
    const s = {
      ...cabled(),
      connections: [...cabled().connections, cable('c3', ['a', 'retired'], ['b', 'p3'])],
      networkInterfaces: [iface('i1', 'p2'), iface('i2', 'p2')],
      switchPorts: [switchRecord('p2', 'trunk')],
    };
    const p = plan(s, { portMap: { retired: 'v' } });
    const rows = Object.fromEntries(p.rows.map((r) => [r.oldPortId, r]));
    expect(usesText(rows.p1.uses)).toBe('cavi: 1');
    expect(usesText(rows.p2.uses)).toBe('cavi: 1 · interfacce: 2 · configurazione switch');
    expect(oldPortName(rows.retired)).toBe('retired (porta mancante)');
    expect(confirmMoveText(rows.retired.warnings)).toBe('Confermo lo spostamento (tipo di porta diverso)');
    expect(confirmMoveText(['type', 'poeClass', 'poeDirection'])).toBe('Confermo lo spostamento (tipo di porta diverso, classe PoE diversa, direzione PoE diversa)');
  });
});

describe('the summary of an applicable plan', () => {
  it('counts the cable moved to another port, and adds the measures realigned only when there are some', () => {
    const moved = plan(cabled(), { portMap: { p1: 'p1', p2: 'n2' } });
    expect(moved.ok).toBe(true);
    expect(summaryTexts(moved.summary!)).toEqual({ line: 'Cavi aggiornati: 1 · interfacce spostate: 0 · scollegate: 0 · porte switch spostate: 0', poe: [] });

    const measured = plan(cabled({ layoutWidthMm: 400, layoutDepthMm: 200, dinModuleWidth: 2, dinPanelId: 'din-1' }), { portMap: { p1: 'p1', p2: 'n2' } });
    expect(summaryTexts(measured.summary!).line).toBe(
      'Cavi aggiornati: 1 · interfacce spostate: 0 · scollegate: 0 · porte switch spostate: 0 · misure riallineate al nuovo prodotto: 2 · larghezza DIN mantenuta: il dispositivo è montato su un pannello DIN',
    );
  });

  it('writes one line per PoE source, marked when it goes over budget', () => {
    const summary = {
      ...plan(cabled(), { portMap: { p1: 'p1', p2: 'n2' } }).summary!,
      switchPortsDropped: 1,
      poe: [
        { sourceId: 's1', label: 'Switch 1', budgetBefore: 370, allocatedBefore: 25.5, budgetAfter: 370, allocatedAfter: 51, overAfter: false },
        { sourceId: 's2', label: 'Injector', budgetBefore: 30, allocatedBefore: 15.4, budgetAfter: 30, allocatedAfter: 60, overAfter: true },
      ],
    } satisfies ReplacementSummary;
    expect(summaryTexts(summary)).toEqual({
      line: 'Cavi aggiornati: 1 · interfacce spostate: 0 · scollegate: 0 · porte switch spostate: 0 · configurazioni switch vuote rimosse: 1',
      poe: [
        { text: 'Budget PoE di Switch 1: 25.5 W su 370 W → 51 W su 370 W', over: false },
        { text: 'Budget PoE di Injector: 15.4 W su 30 W → 60 W su 30 W (oltre il budget)', over: true },
      ],
    });
  });
});
