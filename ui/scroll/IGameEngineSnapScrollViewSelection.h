#pragma once
// Answers which item of a snap scroll view is selected, for the view's "select next/previous"
// buttons. Implemented by a component beside the view (content: the view's
// `selectionInterface` names its object).
namespace kickabout {

class GameEngineSnapScrollView;

class IGameEngineSnapScrollViewSelection {
 public:
  virtual ~IGameEngineSnapScrollViewSelection() = default;
  /// Index of the selected child of the view's content, -1 for none.
  virtual int GameEngineSnapScrollViewGetSelectedIndex(GameEngineSnapScrollView& view) = 0;
};

}  // namespace kickabout
