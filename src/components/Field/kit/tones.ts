// The tones of chips and chosen segments, and the tone each cable work status shows with.
export type Tone = 'none' | 'neutral' | 'progress' | 'ok' | 'warn' | 'bad';

const CABLE_STATUS_TONES: Readonly<Record<string, Tone>> = Object.freeze({
  posato: 'ok',
  terminato: 'ok',
  etichettato: 'ok',
  pass: 'ok',
  da_posare: 'neutral',
  da_terminare: 'neutral',
  da_etichettare: 'neutral',
  da_testare: 'neutral',
  fail: 'bad',
  mixed: 'warn',
});

export const statusTone = (status: unknown): Tone =>
  typeof status === 'string' && Object.prototype.hasOwnProperty.call(CABLE_STATUS_TONES, status) ? CABLE_STATUS_TONES[status] : 'none';
