// Layout names the start and end sides, never left and right, so that a right-to-left language
// mirrors the whole interface. Only the inline sides matter: top, bottom and sizes stay as they are.
// Printed sheets are paper and keep their physical sides in every language.
export default {
  plugins: ['stylelint-use-logical'],
  ignoreFiles: ['src/print/print.css'],
  rules: {
    'csstools/use-logical': [
      'always',
      {
        except: [
          /^(top|bottom|width|height|min-width|max-width|min-height|max-height)$/,
          /^(margin|padding|border)-(top|bottom)/,
          /^border-(top|bottom)-(left|right)-radius$/,
        ],
      },
    ],
    // Four values name the right side second and the left fourth: write the inline sides apart.
    'declaration-property-value-disallowed-list': [
      { '/^(margin|padding|inset)$/': [/^\S+\s+\S+\s+\S+\s+\S+$/] },
      { message: (property) => `"${property}" with four values sets left and right; use ${property}-block and ${property}-inline` },
    ],
  },
};
