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

/** An option whose label is translated each time it is read. */
function option(value: string, label: () => string): StatusOption {
  return Object.freeze({
    value,
    get label() {
      return label();
    },
  });
}

/** A toned option whose label is translated each time it is read. */
export function toned(value: string, tone: Tone, label: () => string): TonedStatusOption {
  return Object.freeze({
    value,
    tone,
    get label() {
      return label();
    },
  });
}

const notSpecified = () => translate('Non specificato');

export const INSTALL_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  option('', notSpecified),
  option('da_posare', () => translate('Da posare')),
  option('posato', () => translate('Posato')),
]);

export const TERMINATION_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  option('', notSpecified),
  option('da_terminare', () => translate('Da terminare')),
  option('terminato', () => translate('Terminato')),
]);

export const LABEL_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  option('', notSpecified),
  option('da_etichettare', () => translate('Da etichettare')),
  option('etichettato', () => translate('Etichettato')),
]);

// PASS and FAIL are the same words in every language.
export const TEST_STATUS_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  option('', notSpecified),
  option('da_testare', () => translate('Da testare')),
  option('pass', () => 'PASS'),
  option('fail', () => 'FAIL'),
]);

/** The only stored value of `verifyStatus` besides empty; written by the cable verification. */
export const VERIFIED_STATUS = 'verificato';

export const COMMISSIONING_STATUS_OPTIONS: ReadonlyArray<TonedStatusOption> = Object.freeze([
  toned('', 'none', notSpecified),
  toned('planned', 'neutral', () => translate('Pianificato')),
  toned('installed', 'progress', () => translate('Installato')),
  toned('connected', 'progress', () => translate('Collegato')),
  toned('configured', 'progress', () => translate('Configurato')),
  toned('tested', 'progress', () => translate('Testato')),
  toned('passed', 'ok', () => translate('Superato')),
  toned('issue', 'bad', () => 'Issue'),
]);

/** A status that differs along a cable; derived, never stored. */
export const MIXED_STATUS_OPTION: StatusOption = option(MIXED_STATUS, () => translate('Misto'));

/** The label of an install status; a value outside the list reads as not specified. */
export function installStatusLabel(status: unknown): string {
  const found = INSTALL_STATUS_OPTIONS.find((o) => o.value === status);
  return (found ?? INSTALL_STATUS_OPTIONS[0]).label;
}

// ---- labels of the code format dialogs ----

export const CODE_PART_SOURCE_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  option('zone', () => translate('Zona')),
  option('floor', () => translate('Piano')),
]);

/** The styles of a code part, in the order of `CODE_PART_STYLES`. */
export const CODE_PART_STYLE_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  option('initials', () => translate('Iniziali (fino a 3 parole)')),
  option('firstLetter', () => translate('Solo prima lettera')),
  option('manual', () => translate('Codice manuale (se impostato)')),
]);

const labelGetter = (label: () => string): PropertyDescriptor => ({ enumerable: true, get: label });

/** The separator select of the template editor, keyed by separator in select order (two spaces before each sign). */
export const SEPARATOR_LABELS: Readonly<Record<string, string>> = Object.freeze(
  Object.defineProperties(
    {},
    {
      '-': labelGetter(() => translate('trattino  -')),
      _: labelGetter(() => translate('underscore  _')),
      '/': labelGetter(() => translate('barra  /')),
      '.': labelGetter(() => translate('punto  .')),
      '': labelGetter(() => translate('nessuno')),
    },
  ),
);
