// The device categories and the labels views show for them; views order categories by the
// natural order of these labels. An unknown category shows its own id.
import { sourceText, translate } from '../i18n';

export const DEVICE_CATEGORY_LABELS: Readonly<Record<string, string>> = Object.freeze({
  networking: sourceText('Rete'),
  av: sourceText('Audio/Video'),
  'home-automation': sourceText('Home Automation'),
  security: sourceText('Security'),
  communications: sourceText('Comunicazioni'),
  zone: sourceText('Zone / Segnaposto'),
  custom: sourceText('Personalizzati'),
});

export function categoryLabel(category: string): string {
  const label = Object.prototype.hasOwnProperty.call(DEVICE_CATEGORY_LABELS, category) ? DEVICE_CATEGORY_LABELS[category] : null;
  return label ? translate(label) : category;
}
