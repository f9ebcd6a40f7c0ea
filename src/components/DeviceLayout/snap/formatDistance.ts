// Distances in the cursor read-out: millimetres, metres from one metre on, or drawing units on an
// uncalibrated plan, in the interface language's number format.

import { currentLanguage } from '../../../i18n';

const format = (value: number, decimals: number) => new Intl.NumberFormat(currentLanguage(), { maximumFractionDigits: decimals, useGrouping: false }).format(value);

export function formatDistance(mm: number | null, units: number): string {
  if (mm === null || !Number.isFinite(mm)) return `${format(Math.round(units * 10) / 10, 1)} u`;
  if (Math.abs(mm) >= 1000) return `${format(Math.round(mm) / 1000, 3)} m`;
  return `${format(Math.round(mm), 0)} mm`;
}
