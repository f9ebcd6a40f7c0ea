import { describe, expect, it } from 'vitest';
import type { BatchStep } from '../../agent/batches';
import { describeStep, partsText, proposalNoticeText, stateLabel } from './proposalTexts';

const slot = (rackId: string | null, rackName: string | null, rackPosition: number | null, rackColumn: 'full' | 'left' | 'right' = 'full') => ({ rackId, rackName, rackPosition, rackColumn });
const end = (deviceLabel: string, portLabel: string, portId = 'p1') => ({ deviceId: 'd', deviceLabel, portId, portLabel });

describe('step lines', () => {
  it.each<[BatchStep, string]>([
    [{ op: 'createFloor', name: 'Piano terra' }, 'Nuovo piano «Piano terra»'],
    [{ op: 'createRack', name: 'R1', totalU: 42 }, 'Nuovo rack «R1» (42 U)'],
    [{ op: 'addDevice', id: 'd1', label: 'Mixer', typeId: 'mixer-32', zone: 'Regia' }, 'Nuovo dispositivo «Mixer» (mixer-32) nella zona «Regia»'],
    [{ op: 'addDevice', id: 'd1', label: '', typeId: 'mixer-32', zone: '' }, 'Nuovo dispositivo «—» (mixer-32)'],
    [{ op: 'renameDevice', id: 'd1', from: 'A', to: 'B' }, 'Rinomina «A» in «B»'],
    [{ op: 'setDeviceZone', id: 'd1', label: 'Mixer', from: '', to: 'Palco' }, 'Sposta «Mixer»: zona da «—» a «Palco»'],
    [{ op: 'setRackSlot', id: 'd1', label: 'Switch', from: slot('r1', 'R1', 4), to: slot(null, null, null) }, 'Toglie «Switch» dal rack «R1»'],
    [{ op: 'setRackSlot', id: 'd1', label: 'Switch', from: slot(null, null, null), to: slot('r2', 'R2', 10, 'left') }, 'Mette «Switch» nel rack «R2», posizione 10 · Sinistra (Da: —)'],
    [{ op: 'setRackSlot', id: 'd1', label: 'Switch', from: slot('r1', 'R1', 4, 'right'), to: slot('r2', 'R2', 10) }, 'Mette «Switch» nel rack «R2», posizione 10 (Da: «R1» 4 · Destra)'],
    [{ op: 'addConnection', id: 'c1', code: '', signalType: 'dante', from: end('Mixer', 'Out 1'), to: end('Stage box', '', 'in-3') }, 'Nuovo cavo dante: «Mixer» → «Stage box» (Out 1 → in-3)'],
    [
      { op: 'setConnectionFields', id: 'c1', code: 'C-001', fields: [{ name: 'lengthMeters', from: null, to: 12 }, { name: 'notes', from: 'a', to: '' }] },
      'Cavo C-001: lengthMeters da «—» a «12»; notes da «a» a «—»',
    ],
    [{ op: 'futureOp' } as unknown as BatchStep, 'Modifica'],
  ])('%j reads “%s”', (step, text) => {
    expect(partsText(describeStep(step))).toBe(text);
  });

  it('keeps every value that came from the project or the agent apart from our words', () => {
    const parts = describeStep({ op: 'renameDevice', id: 'd1', from: 'A\u202E', to: 'B' });
    expect(parts).toEqual(['Rinomina «', { value: 'A\u202E' }, '» in «', { value: 'B' }, '»']);
  });
});

describe('labels and answers', () => {
  it.each([
    ['pending', 'In attesa'],
    ['applying', 'Approvazione in corso…'],
    ['applied', 'Applicata'],
    ['conflict', 'Da rivedere'],
    ['revoked', 'Sospesa'],
    ['rejected', 'Rifiutata'],
  ] as const)('state %s is “%s”', (state, label) => {
    expect(stateLabel(state)).toBe(label);
  });

  it.each([
    ['changed', null, 'Il risultato è cambiato rispetto all’anteprima: controlla la nuova anteprima e approva di nuovo.'],
    ['stale', null, 'La proposta è cambiata altrove: l’elenco è stato aggiornato.'],
    ['pending', 'not_open', 'Apri il progetto a cui si riferisce la proposta per esaminarla.'],
    ['pending', 'moved', 'Il progetto non è pronto o è cambiato proprio ora: riprova tra un momento.'],
    ['pending', 'unsupported_target', 'Questa proposta non si può applicare da qui.'],
    ['conflict', 'catalogue_changed', 'Non è possibile confermare che questa proposta sia ancora applicabile (per esempio dopo un’altra approvazione). Puoi solo rifiutarla: chiedi all’agente di prepararne una nuova con dati aggiornati.'],
    ['conflict', 'id_taken', 'Questa proposta non si può più applicare. Puoi solo rifiutarla.'],
    ['revoked', 'mapping_changed', 'Il progetto aperto non è più quello della proposta (il collegamento al cloud è cambiato). Puoi solo rifiutarla.'],
    ['revoked', 'consent', 'L’autorizzazione dell’agente non è più valida: la proposta è sospesa. Puoi solo rifiutarla.'],
    ['unavailable', 'host_off', 'Per approvare accendi il server locale in Preferenze, Accesso per agenti AI. Puoi comunque rifiutare.'],
    ['unavailable', 'failed', 'Operazione non riuscita. Riprova.'],
  ])('answer %s / %s', (status, reason, text) => {
    expect(proposalNoticeText({ status, reason })).toBe(text);
  });
});
