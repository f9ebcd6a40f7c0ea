import { describe, expect, it } from 'vitest';
import { emptyProjectBundle } from '../../../storage';
import { seededRandom } from '../../../utils/seededRandom';
import { buildProjectTemplate, scrubTemplateContent, TEMPLATE_GROUP_KEYS, TEMPLATE_GROUPS, validateProjectTemplate, type TemplateInclude } from './projectTemplate';
import { templateGroupSummary } from './templateSummary';

const valid = { format: 'quorl-project-template', version: 1, id: 'tpl-1', name: 'Hotel', content: {} };
const includeOnly = (...groups: string[]) => Object.fromEntries(TEMPLATE_GROUPS.map((g) => [g, groups.includes(g)])) as TemplateInclude;

describe('validateProjectTemplate', () => {
  it.each<[string, unknown, string]>([
    ['a list', [valid], 'Non è un modello di progetto Quorl.'],
    ['another format', { ...valid, format: 'quorl-project-backup' }, 'Non è un modello di progetto Quorl.'],
    ['version 2', { ...valid, version: 2 }, 'Modello creato da una versione più recente di Quorl: aggiorna l’app per usarlo.'],
    ['version 0', { ...valid, version: 0 }, 'Modello non valido: versione mancante.'],
    ['version written as text', { ...valid, version: '1' }, 'Modello non valido: versione mancante.'],
    ['no version', { ...valid, version: undefined }, 'Modello non valido: versione mancante.'],
    ['a fractional version', { ...valid, version: 1.5 }, 'Modello non valido: versione mancante.'],
    ['content as a list', { ...valid, content: [] }, 'Modello non valido: contenuto mancante.'],
    ['no content', { ...valid, content: null }, 'Modello non valido: contenuto mancante.'],
  ])('refuses %s', (_name, value, error) => {
    expect(validateProjectTemplate(value)).toEqual({ ok: false, error });
  });

  it('accepts a template with a scrubbed copy of its content, every list key a list', () => {
    const content = { devices: 'broken', connections: [{ id: 'c1', testStatus: 'pass' }], vlans: [{ id: 'v1' }] };
    const result = validateProjectTemplate({ ...valid, content });
    expect(result).toEqual({ ok: true, template: { ...valid, content: { devices: [], connections: [{ id: 'c1' }], vlans: [{ id: 'v1' }] } } });
    expect(content.connections[0].testStatus).toBe('pass');
  });
});

describe('scrubTemplateContent', () => {
  it('removes site state from devices, cables, their segments and branches, and observed addresses', () => {
    const content = scrubTemplateContent({
      devices: [{ id: 'd1', label: 'TV', commissioning: { steps: [] }, commissioningStatus: 'done', fieldData: { serial: 'X' } }],
      connections: [
        {
          id: 'c1',
          code: 'A-01',
          installStatus: 'posato',
          terminationStatus: 'terminato',
          labelStatus: 'etichettato',
          testStatus: 'fail',
          verifyStatus: 'ok',
          verifiedAt: 't',
          verifiedBy: 'u',
          testRecords: [{ id: 't1' }],
          segments: [
            { id: 's1', overrides: { installStatus: 'posato' } },
            { id: 's2', overrides: { installStatus: 'da_posare', physicalCableTypeId: 'pct-1' } },
          ],
          toEndpoints: [{ id: 'b1', deviceId: 'd2', portId: 'p', segments: [{ id: 's3', overrides: { installStatus: 'posato' } }] }],
        },
      ],
      networkInterfaces: [{ id: 'n1', ipv4: '10.0.0.5', observedIp: '10.0.0.99', updatedAt: 't', updatedBy: 'u' }],
    });
    expect(content).toEqual({
      devices: [{ id: 'd1', label: 'TV' }],
      connections: [
        {
          id: 'c1',
          code: 'A-01',
          segments: [{ id: 's2', overrides: { physicalCableTypeId: 'pct-1' } }],
          toEndpoints: [{ id: 'b1', deviceId: 'd2', portId: 'p', segments: [] }],
        },
      ],
      networkInterfaces: [{ id: 'n1', ipv4: '10.0.0.5', observedIp: '' }],
    });
  });
});

describe('buildProjectTemplate', () => {
  const bundle = () => ({
    ...emptyProjectBundle(),
    zones: [{ id: 'z1', name: 'Sala' }],
    vlans: [{ id: 'v1', number: 10 }],
    subnets: [{ id: 's1', cidr: '10.0.0.0/24' }],
    devices: [{ id: 'd1' }],
    networkInterfaces: [{ id: 'n1', deviceId: 'd1' }],
    switchPorts: [{ deviceId: 'd1', portId: 'p1' }],
    titleBlock: {
      ...(emptyProjectBundle().titleBlock as object),
      projectName: 'Villa Rossi',
      client: 'Rossi',
      location: 'Milano',
      date: '2024-01-02',
      revision: 'B',
      drawingNumber: '12',
      orderNumber: 'O-1',
      cadFile: 'villa.dwg',
      revisionNote: 'note',
      drawnBy: 'Studio Neri',
      scale: '1:50',
      logoDataUrl: 'data:image/png;base64,AA',
      customerLogoDataUrl: 'data:image/png;base64,BB',
      customerLogoFileId: 'file-7',
    },
    issues: [{ id: 'i1' }],
    auditEvents: [{ id: 'evt-1' }],
  });

  it('copies the network plan without interfaces or switch ports unless the equipment comes too', () => {
    const networkOnly = buildProjectTemplate(bundle(), { include: includeOnly('network') }).content;
    expect(Object.keys(networkOnly).sort()).toEqual(['subnets', 'vlans']);
    const both = buildProjectTemplate({ ...bundle(), switchPorts: undefined }, { include: includeOnly('network', 'equipment') }).content;
    expect([both.networkInterfaces, both.switchPorts]).toEqual([[{ id: 'n1', deviceId: 'd1', observedIp: '' }], []]);
  });

  it('keeps the company fields of the title block and empties the site ones', () => {
    const template = buildProjectTemplate(bundle(), { include: includeOnly('titleBlock') });
    expect(template.content.titleBlock).toMatchObject({
      projectName: '', client: '', location: '', date: '', revision: '', drawingNumber: '', orderNumber: '', cadFile: '', revisionNote: '',
      customerLogoDataUrl: null, customerLogoFileId: null, drawnBy: 'Studio Neri', scale: '1:50', logoDataUrl: 'data:image/png;base64,AA',
    });
    expect(buildProjectTemplate({ titleBlock: { drawnBy: 'Ada' }, devices: [] }).content.titleBlock).toEqual({ drawnBy: 'Ada' });
  });

  it('normalises its identity texts', () => {
    const template = buildProjectTemplate(bundle(), { id: 'tpl-x', name: '   ', description: ` ${'d'.repeat(1005)} `, sourceName: 's'.repeat(130), now: Date.UTC(2024, 4, 6) });
    expect([template.id, template.name, template.description.length, template.sourceName.length, template.createdAt]).toEqual([
      'tpl-x', 'Modello di progetto', 1000, 120, '2024-05-06T00:00:00.000Z',
    ]);
    expect(buildProjectTemplate(bundle(), { name: ` ${'n'.repeat(125)}` }).name).toBe('n'.repeat(120));
    expect(buildProjectTemplate(bundle()).id).toMatch(/^tpl-[0-9a-f-]{36}$/);
  });

  it('never carries site state, whatever the project and the groups chosen, and stays valid as it is', () => {
    const random = seededRandom(31);
    const pick = <T,>(list: readonly T[]) => list[Math.floor(random() * list.length)];
    const maybe = (value: unknown) => (random() < 0.5 ? { } : { value });
    const statuses = ['', 'posato', 'da_posare', 'pass', 'fail'];
    for (let round = 0; round < 200; round += 1) {
      const project: Record<string, unknown> = emptyProjectBundle();
      project.devices = Array.from({ length: Math.floor(random() * 4) }, (_, i) => ({ id: `d${i}`, ...(random() < 0.5 ? { commissioningStatus: pick(statuses), fieldData: { a: 1 } } : {}), commissioning: maybe(1) }));
      project.connections = Array.from({ length: Math.floor(random() * 4) }, (_, i) => ({
        id: `c${i}`,
        installStatus: pick(statuses),
        testStatus: pick(statuses),
        testRecords: random() < 0.5 ? [{ id: 't' }] : undefined,
        segments: Array.from({ length: Math.floor(random() * 3) }, (_, s) => ({ id: `s${s}`, overrides: random() < 0.5 ? { installStatus: pick(statuses) } : { installStatus: pick(statuses), physicalCableTypeId: 'p' } })),
        toEndpoints: [{ deviceId: 'd0', portId: 'x', segments: [{ id: 'b', overrides: { installStatus: pick(statuses) } }] }],
      }));
      project.networkInterfaces = Array.from({ length: Math.floor(random() * 3) }, (_, i) => ({ id: `n${i}`, observedIp: random() < 0.5 ? '10.1.1.1' : undefined, updatedBy: 'u' }));
      project.titleBlock = { ...(project.titleBlock as object), projectName: 'P', client: 'C', location: 'L', date: 'D', revision: 'R', drawingNumber: 'N', orderNumber: 'O', cadFile: 'F', revisionNote: 'RN', customerLogoDataUrl: 'data:x' };
      const include = Object.fromEntries(TEMPLATE_GROUPS.map((g) => [g, random() < 0.6])) as TemplateInclude;
      const template = buildProjectTemplate(project, { include });
      const text = JSON.stringify(template.content);
      for (const key of ['commissioning', 'commissioningStatus', 'fieldData', 'installStatus', 'terminationStatus', 'testStatus', 'testRecords', 'updatedBy']) {
        expect(text.includes(`"${key}"`), `${key} in round ${round}`).toBe(false);
      }
      expect(text).not.toContain('10.1.1.1');
      for (const value of ['"P"', '"C"', '"L"', '"RN"', 'data:x']) expect(text).not.toContain(value);
      const allowed = TEMPLATE_GROUPS.filter((g) => include[g]).flatMap((g) => TEMPLATE_GROUP_KEYS[g]);
      if (include.network && include.equipment) allowed.push('networkInterfaces', 'switchPorts');
      expect(Object.keys(template.content).filter((key) => !allowed.includes(key)), `round ${round}`).toEqual([]);
      expect(validateProjectTemplate(JSON.parse(JSON.stringify(template)))).toEqual({ ok: true, template: JSON.parse(JSON.stringify(template)) });
    }
  });
});

describe('templateGroupSummary', () => {
  it('counts what each group would copy', () => {
    const summary = templateGroupSummary({
      zones: [{}], floors: [{}, {}], racks: [], dinPanels: [{}], drawings: [{}, {}], devices: [{}], connections: [{}, {}], kitInstances: [{}],
      vlans: [{}, {}], subnets: [{}], physicalCableTypes: [{}], captureWindows: [], titleBlock: { drawnBy: ' Studio Neri ' },
    });
    expect(summary).toEqual({
      structure: '1 zona · 2 piani · 0 rack · 1 quadro',
      layouts: '2 planimetrie',
      equipment: '1 dispositivo · 2 cavi · 1 kit',
      network: '2 VLAN · 1 subnet',
      conventions: 'zone · 1 tipo di cavo',
      printAreas: '0 aree',
      titleBlock: 'redatto da Studio Neri',
    });
    expect(templateGroupSummary({ cableNumberingMode: 'triciclo', titleBlock: { drawnBy: '' } })).toMatchObject({ conventions: 'triciclo · 0 tipi di cavo', titleBlock: 'campi aziendali' });
  });
});
