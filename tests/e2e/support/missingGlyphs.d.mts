export function missingGlyphs(input: { texts: string[]; font: string }): Promise<{ missing: string[]; boxesAgree: boolean }>;
