// The tones of chips and chosen segments.
export type Tone = 'none' | 'neutral' | 'progress' | 'ok' | 'warn' | 'bad';
