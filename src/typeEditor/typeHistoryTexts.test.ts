import { describe, expect, it } from 'vitest';
import type { Port } from '../library/types';
import { cable, device } from '../project/testFixtures';
import type { KitInstance } from '../project/records';
import { kitIssueText, listLevelIssues, issueConcernsComponent } from './kitTexts';
import { restoreVersionQuestion, typeVersionDiffText } from './typeHistoryTexts';

const port = (id: string, label = id.toUpperCase(), extra: Partial<Port> = {}): Port => ({ id, label, type: 'lan', side: 'right', offset: 0.5, ...extra });

describe('kit issue texts', () => {
  it.each([
    [{ type: 'too-few-components', blocking: true, count: 1 }, 'Servono almeno 2 componenti (attualmente 1).'],
    [{ type: 'missing-role', blocking: true, index: 0 }, 'Ruolo mancante.'],
    [{ type: 'missing-device-type', blocking: true, index: 0 }, 'Tipo dispositivo non selezionato.'],
    [{ type: 'duplicate-role', blocking: true, role: 'TX' }, 'Ruolo duplicato: "TX".'],
    [{ type: 'self-reference', blocking: true }, 'Un componente non può fare riferimento al prodotto stesso.'],
    [{ type: 'composite-child', blocking: true, deviceTypeId: 'k' }, 'Il tipo selezionato è a sua volta un kit composito — non consentito.'],
    [{ type: 'cycle', blocking: true, path: [] }, 'Riferimento ciclico rilevato tra le definizioni composite.'],
    [{ type: 'unresolved-component', blocking: false, deviceTypeId: 'gone' }, 'Tipo non disponibile: gone'],
    [{ type: 'something-new', blocking: true }, 'Errore di validazione.'],
  ])('%o', (issue, text) => {
    expect(kitIssueText(issue)).toBe(text);
  });

  it('places each issue under the card it concerns and the rest below the list', () => {
    const components = [
      { role: 'TX', deviceTypeId: 'a' },
      { role: 'tx', deviceTypeId: 'kit' },
      { role: '', deviceTypeId: '' },
    ];
    const issues = [
      { type: 'too-few-components', blocking: true, count: 1 },
      { type: 'duplicate-role', blocking: true, role: 'tx' },
      { type: 'self-reference', blocking: true },
      { type: 'missing-role', blocking: true, index: 2 },
    ];
    const under = components.map((_c, i) => issues.filter((issue) => issueConcernsComponent(issue, components, i, 'kit')).map((x) => x.type));
    expect(under).toEqual([[], ['duplicate-role', 'self-reference'], ['missing-role']]);
    expect(listLevelIssues(issues, components, 'kit').map((x) => x.type)).toEqual(['too-few-components']);
  });
});

describe('version difference texts', () => {
  const v1 = { id: 't', name: 'Box', wattsMax: 20, width: 120, ports: [port('p1'), port('p2', 'OUT')] };
  it.each([
    ['no previous version', null, v1, { kind: 'first', text: 'Prima versione registrata — nessun confronto disponibile.' }],
    ['the same content', v1, { ...v1 }, { kind: 'same', text: 'Nessuna modifica rispetto alla versione precedente.' }],
    [
      'ports, power, dimensions, data and kit in that order',
      v1,
      { id: 't', name: 'Box 2', width: 140, ports: [port('p1', 'IN'), port('p3')], compositeComponents: [] },
      {
        kind: 'changes',
        sections: [
          { title: 'Porte', lines: ['+ P3', '− OUT', '~ IN: label'] },
          { title: 'Potenza', lines: ['Potenza max: 20 → —'] },
          { title: 'Dimensioni', lines: ['Larghezza: 120 → 140'] },
          { title: 'Dati', lines: ['Nome: "Box" → "Box 2"'] },
          { title: '', lines: ['Composizione kit modificata.'] },
        ],
      },
    ],
  ])('%s', (_name, before, after, expected) => {
    expect(typeVersionDiffText(before, after)).toEqual(expected);
  });
});

describe('the restore question', () => {
  // Version 4 added p3; three cable ends use it, so restoring version 2 (without p3) warns about them.
  const version2 = { id: 'sw', name: 'Switch', ports: [port('p1'), port('p2')] };
  const devices = [device('d1', 'sw'), device('d2', 'sw'), device('x', 'other'), device('own', 'sw', { customPorts: [port('p3')] })];
  const connections = [
    cable('c1', ['d1', 'p3'], ['x', 'p1']),
    cable('c2', ['d2', 'p3'], ['d1', 'p1']),
    cable('c3', ['x', 'p2'], ['d1', 'p3']),
    cable('c4', ['own', 'p3'], ['x', 'p3']),
  ];
  const kit = { id: 'k1', productTypeId: 'sw' } as KitInstance;
  it.each([
    ['outside a project', null, 'Ripristinare la versione 2?'],
    [
      'three connections on a port the version lacks',
      { devices, connections, kitInstances: [] },
      'Ripristinare la versione 2? 3 dispositivi nel progetto usano questo tipo. ATTENZIONE: 3 connessioni fanno riferimento a porte che non esistono nella versione scelta — dopo il ripristino potrebbero richiedere un remap (Project Health le segnalerà).',
    ],
    ['one device and a kit, no cables', { devices: [device('d1', 'sw')], connections: [], kitInstances: [kit] }, 'Ripristinare la versione 2? 1 dispositivo e 1 kit nel progetto usa questo tipo.'],
    ['no device uses it', { devices: [], connections: [], kitInstances: [] }, 'Ripristinare la versione 2? Nessun dispositivo nel progetto usa attualmente questo tipo.'],
  ])('%s', (_name, project, text) => {
    expect(restoreVersionQuestion('sw', 2, version2, project)).toBe(text);
  });
});
