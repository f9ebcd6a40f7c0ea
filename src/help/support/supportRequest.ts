// The kinds of support request, their text limits, and the check of a request before it is sent.
import { sourceText, translate } from '../../i18n';
import type { SupportCategory } from './supportDrafts';

export const SUPPORT_CATEGORIES: ReadonlyArray<{ key: SupportCategory; label: string }> = [
  { key: 'problem', label: sourceText('Segnalazione di un problema') },
  { key: 'help', label: sourceText('Richiesta di aiuto') },
  { key: 'feature', label: sourceText('Richiesta di funzionalità') },
];

export const LIMITS = Object.freeze({ title: 160, text: 8000, errors: 10, errorMessage: 200 });

export const isSupportCategory = (value: unknown): value is SupportCategory => SUPPORT_CATEGORIES.some((c) => c.key === value);

export interface SupportRequestInput {
  category: string;
  title?: string;
  description?: string;
  steps?: string;
  expected?: string;
  actual?: string;
}

export interface ValidatedSupportRequest {
  ok: boolean;
  errors: Record<string, string>;
  value: { category: string; title: string; body: Record<string, string> };
}

const text = (value: unknown) => (typeof value === 'string' ? value.trim() : '');

export function validateSupportRequest(input: SupportRequestInput): ValidatedSupportRequest {
  const errors: Record<string, string> = {};
  if (!isSupportCategory(input.category)) errors.category = translate('Tipo di richiesta non valido.');
  const title = text(input.title);
  if (!title) errors.title = translate('Scrivi un titolo.');
  else if (title.length > LIMITS.title) errors.title = translate('Massimo {0} caratteri.', [String(LIMITS.title)]);
  const fields = { description: text(input.description), steps: text(input.steps), expected: text(input.expected), actual: text(input.actual) };
  if (!fields.description) errors.description = translate('Scrivi una descrizione.');
  for (const [key, value] of Object.entries(fields)) {
    if (value.length > LIMITS.text) errors[key] = translate('Massimo {0} caratteri.', [String(LIMITS.text)]);
  }
  const body: Record<string, string> = input.category === 'problem' ? fields : { description: fields.description };
  return { ok: Object.keys(errors).length === 0, errors, value: { category: input.category, title, body } };
}
