import { describe, expect, it } from 'vitest';
import { deviceWipeResultMessage } from './deviceWipeMessage';

describe('deviceWipeResultMessage', () => {
  it.each([
    [null, ''],
    [undefined, ''],
    [{ ok: true, failed: [] }, 'I dati di Quorl sono stati rimossi da questo dispositivo. L’account e i dati nel cloud sono intatti.'],
    [
      { ok: false, failed: ['quorl-revisions', 'web-storage'] },
      'Rimozione dei dati da questo dispositivo non completata: chiudi le altre finestre o schede di Quorl e riavvia l’app per terminarla.',
    ],
  ])('reports %j', (result, expected) => {
    expect(deviceWipeResultMessage(result)).toBe(expected);
  });
});
