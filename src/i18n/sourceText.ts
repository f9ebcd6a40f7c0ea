// Marks an Italian text that reaches `translate` through a variable: a label in a table of
// options, a message kept in a constant. It gives the text back unchanged; the table tools read
// the marked texts, so every language gets an entry for them and their translation call, which
// only sees a variable, is known to read marked texts.
export const sourceText = (text: string): string => text;
