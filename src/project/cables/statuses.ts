// The work status vocabularies of a cable, the commissioning statuses of a device, and the labels
// of the code settings. Every list is in the order its select shows; labels are looked up when
// read, so a list built before the interface language loaded still shows that language.

import { translate } from '../../i18n';
import { MIXED_STATUS } from './segments';

export interface StatusOption {
  readonly value: string;
  readonly label: string;
}

export type Tone = 'none' | 'neutral' | 'progress' | 'ok' | 'warn' | 'bad';

export interface TonedStatusOption extends StatusOption {
  readonly tone: Tone;
}

const notSpecified = (): StatusOption => ({
  value: '',
  get label() {
    return translate('Non specificato');
  },
});

export const INSTALL_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  notSpecified(),
  {
    value: 'da_posare',
    get label() {
      return translate('Da posare');
    },
  },
  {
    value: 'posato',
    get label() {
      return translate('Posato');
    },
  },
]);

export const TERMINATION_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  notSpecified(),
  {
    value: 'da_terminare',
    get label() {
      return translate('Da terminare');
    },
  },
  {
    value: 'terminato',
    get label() {
      return translate('Terminato');
    },
  },
]);

export const LABEL_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  notSpecified(),
  {
    value: 'da_etichettare',
    get label() {
      return translate('Da etichettare');
    },
  },
  {
    value: 'etichettato',
    get label() {
      return translate('Etichettato');
    },
  },
]);

// PASS and FAIL are the same words in every language.
export const TEST_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  notSpecified(),
  {
    value: 'da_testare',
    get label() {
      return translate('Da testare');
    },
  },
  { value: 'pass', label: 'PASS' },
  { value: 'fail', label: 'FAIL' },
]);

/** The only stored value of `verifyStatus` besides empty; written by the cable verification. */
export const VERIFIED_STATUS = 'verificato';

export const COMMISSIONING_STATUS_OPTIONS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  {
    value: '',
    tone: 'none',
    get label() {
      return translate('Non specificato');
    },
  },
  {
    value: 'planned',
    tone: 'neutral',
    get label() {
      return translate('Pianificato');
    },
  },
  {
    value: 'installed',
    tone: 'progress',
    get label() {
      return translate('Installato');
    },
  },
  {
    value: 'connected',
    tone: 'progress',
    get label() {
      return translate('Collegato');
    },
  },
  {
    value: 'configured',
    tone: 'progress',
    get label() {
      return translate('Configurato');
    },
  },
  {
    value: 'tested',
    tone: 'progress',
    get label() {
      return translate('Testato');
    },
  },
  {
    value: 'passed',
    tone: 'ok',
    get label() {
      return translate('Superato');
    },
  },
  { value: 'issue', tone: 'bad', label: 'Issue' },
]);

/** A status that differs along a cable; derived, never stored. */
export const MIXED_STATUS_OPTION: StatusOption = Object.freeze({
  value: MIXED_STATUS,
  get label() {
    return translate('Misto');
  },
});

/** The label of an install status; a value outside the list reads as not specified. */
export function installStatusLabel(status: unknown): string {
  const option = INSTALL_STATUS_OPTIONS.find((o) => o.value === status);
  return (option ?? INSTALL_STATUS_OPTIONS[0]).label;
}

// ---- labels of the code format dialogs ----

export const CODE_PART_SOURCE_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  {
    value: 'zone',
    get label() {
      return translate('Zona');
    },
  },
  {
    value: 'floor',
    get label() {
      return translate('Piano');
    },
  },
]);

/** The styles of a code part, in the order of `CODE_PART_STYLES`. */
export const CODE_PART_STYLE_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  {
    value: 'initials',
    get label() {
      return translate('Iniziali (fino a 3 parole)');
    },
  },
  {
    value: 'firstLetter',
    get label() {
      return translate('Solo prima lettera');
    },
  },
  {
    value: 'manual',
    get label() {
      return translate('Codice manuale (se impostato)');
    },
  },
]);

/** The separator select of the template editor, keyed by separator (two spaces before each sign). */
export const SEPARATOR_LABELS: Readonly<Record<string, string>> = Object.freeze({
  get '-'() {
    return translate('trattino  -');
  },
  get '_'() {
    return translate('underscore  _');
  },
  get '/'() {
    return translate('barra  /');
  },
  get '.'() {
    return translate('punto  .');
  },
  get ''() {
    return translate('nessuno');
  },
});
