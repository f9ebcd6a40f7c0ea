// The fixed vocabularies of site work: device steps and statuses, cable tests and work stages,
// issue statuses and priorities, and the derived states. Every value carries the label it is shown
// with and the tone of its chip; labels are translated when read.

import { translate, translateInContext } from '../../i18n';
import { COMMISSIONING_STATUS_OPTIONS, toned, type Tone, type TonedStatusOption } from '../../project/cables/statuses';

export { COMMISSIONING_STATUS_OPTIONS, type Tone, type TonedStatusOption };

export type StepName = 'install' | 'power' | 'config' | 'verify';

/** A named entry of a fixed list whose label is translated when read. */
export interface Labelled<K extends string> {
  readonly key: K;
  readonly label: string;
}

const labelled = <K extends string>(key: K, label: () => string): Labelled<K> =>
  Object.freeze({
    key,
    get label() {
      return label();
    },
  });

/** The four steps of a device, in the order they are done and shown. */
export const DEVICE_COMMISSIONING_STEPS: ReadonlyArray<Labelled<StepName>> = Object.freeze([
  labelled('install', () => translate('Installazione')),
  labelled('power', () => translate('Alimentazione')),
  labelled('config', () => translate('Configurazione')),
  labelled('verify', () => translate('Verifica funzionale')),
]);

export const STEP_NAMES: ReadonlyArray<StepName> = DEVICE_COMMISSIONING_STEPS.map((s) => s.key);

const WORK_STEP_OPTIONS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('', 'none', () => translate('Da fare')),
  toned('done', 'ok', () => translate('Fatto')),
  toned('na', 'neutral', () => translate('Non applicabile')),
]);

// PASS and FAIL are the same words in every language.
const VERIFY_STEP_OPTIONS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('', 'none', () => translate('Da verificare')),
  toned('pass', 'ok', () => 'PASS'),
  toned('fail', 'bad', () => 'FAIL'),
]);

/** The values each step accepts, with labels and tones. */
export const STEP_STATUS_OPTIONS: Readonly<Record<StepName, ReadonlyArray<TonedStatusOption>>> = Object.freeze({
  install: WORK_STEP_OPTIONS,
  power: WORK_STEP_OPTIONS,
  config: WORK_STEP_OPTIONS,
  verify: VERIFY_STEP_OPTIONS,
});

/** The statuses a device climbs, lowest first; "issue" stands outside. */
export const COMMISSIONING_STATUS_LADDER: ReadonlyArray<string> = Object.freeze(['', 'planned', 'installed', 'connected', 'configured', 'tested', 'passed']);

export const CABLE_TEST_RESULTS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('pass', 'ok', () => 'PASS'),
  toned('fail', 'bad', () => 'FAIL'),
  toned('not_tested', 'neutral', () => translate('Non testato')),
]);

export const CABLE_TEST_METHODS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('continuity', 'none', () => translate('Continuità')),
  toned('certification', 'none', () => translate('Certificazione')),
  toned('optical_loss', 'none', () => translate('Attenuazione ottica')),
  toned('signal', 'none', () => translate('Verifica segnale')),
  toned('functional', 'none', () => translate('Test funzionale')),
  toned('other', 'none', () => translateInContext('cable-test-method', 'Altro')),
]);

/** Units offered while typing a measurement; any other text is accepted too. */
export const MEASUREMENT_UNITS: ReadonlyArray<string> = Object.freeze(['dB', 'dBm', 'Ω', 'm', 'MHz', 'Gbit/s', 'V', 'mA']);

export const ISSUE_STATUSES: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('open', 'bad', () => translate('Aperta')),
  toned('in_progress', 'progress', () => translate('In corso')),
  toned('blocked', 'warn', () => translate('Bloccata')),
  toned('resolved', 'ok', () => translate('Risolta')),
  toned('closed', 'neutral', () => translate('Chiusa')),
]);

export const ISSUE_PRIORITIES: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('low', 'neutral', () => translate('Bassa')),
  toned('normal', 'progress', () => translate('Normale')),
  toned('high', 'warn', () => translate('Alta')),
  toned('critical', 'bad', () => translate('Bloccante')),
]);

export type CommissioningState = 'not_started' | 'in_progress' | 'failed' | 'complete';

export const COMMISSIONING_STATE_LABELS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('not_started', 'none', () => translate('Non iniziato')),
  toned('in_progress', 'progress', () => translate('In corso')),
  toned('failed', 'bad', () => translate('Fallito')),
  toned('complete', 'ok', () => translate('Completo')),
]);

export type CableWorkStage = 'installed' | 'terminated' | 'labelled' | 'tested' | 'verified';

export const CABLE_WORK_STAGES: ReadonlyArray<Labelled<CableWorkStage>> = Object.freeze([
  labelled('installed', () => translate('Posato')),
  labelled('terminated', () => translate('Terminato')),
  labelled('labelled', () => translate('Etichettato')),
  labelled('tested', () => translate('Test PASS')),
  labelled('verified', () => translate('Verificato')),
]);

/** The values of an option list, to check untyped input against. */
export const valuesOf = (options: ReadonlyArray<{ readonly value: string }>): ReadonlySet<unknown> => new Set(options.map((o) => o.value));

/** The option of a value; a value outside the list shows as itself, or "—" when blank, untoned. */
export function findOption(options: ReadonlyArray<TonedStatusOption>, value: unknown): TonedStatusOption {
  const found = options.find((o) => o.value === value);
  if (found) return found;
  const text = value === null || value === undefined ? '' : String(value);
  return { value: text, label: text === '' ? '—' : text, tone: 'none' };
}
